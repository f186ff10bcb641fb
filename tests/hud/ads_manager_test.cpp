// The ad manager on recording networks: pacing, the choice of network, the
// reload of the other one, and what it logs.
#include "src/ads/ads_manager.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "services/ads/recording_heron.h"
#include "services/ads/recording_kestrel.h"
#include "src/services/services.h"

namespace popshot {
namespace {

using services::heron::RecordingHeron;
using services::kestrel::RecordingKestrel;

// Sets one editor field by name, as scene data would.
template <class T>
struct SetField {
    const char* name;
    T value;
    template <class F>
    void operator()(const char* field, F& target) {
        // The visitor is called for fields of several types, and assigning a string to a bool
        // field would not compile, hence the test at compile time. A name that matches no field of
        // type T changes nothing and gives no error.
        if constexpr (std::is_same_v<F, T>)
            if (std::string(field) == name) target = value;
    }
};

class AdsManagerTest : public ::testing::Test {
protected:
    // The services are shared by the whole program, so they are copied first and then pointed at
    // this test's recorders. Resetting the clock lets the tests name absolute seconds.
    void SetUp() override {
        engine::Time::reset();
        saved = GameServices::current();
        GameServices::current().kestrel = &kestrel;
        GameServices::current().heron = &heron;
    }
    void TearDown() override {
        // The scene goes while the recorders are still the current services, so whatever a manager
        // does on its way out reaches them and not the restored ones.
        scene.clear();
        GameServices::current() = saved;
    }

    AdsManager& create(bool debugInfo = false) {
        engine::GameObject& owner = scene.createGameObject("Ads");
        // The object stays inactive until the fields are set, because activating it wakes the
        // manager, which hands the unit and game ids to the networks at once.
        owner.setActive(false);
        auto& ads = owner.addComponent<AdsManager>();
        for (auto set :
             {SetField<std::string>{"kestrelInterstitial", "unit-1"}, SetField<std::string>{"heronGameID", "game-1"},
              SetField<std::string>{"heronInterstitial", "level-end"}})
            ads.fields(set);
        SetField<bool> debug{"debugInfo", debugInfo};
        ads.fields(debug);
        owner.setActive(true);
        return ads;
    }

    // Steps by at most half a second and shortens the last step: from 0 to 29.9 it takes 59 steps
    // of 0.5 and one of 0.4. The small tolerance keeps float rounding from adding a tiny extra
    // step. A time already reached does nothing.
    void runTo(float time) {
        while (engine::Time::time() < time - 1e-4f) scene.step(std::min(0.5f, time - engine::Time::time()));
    }

    static size_t count(const std::vector<std::string>& calls, const std::string& call) {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }
    // Interstitials asked to show, on either network.
    size_t shows() const { return count(kestrel.calls(), "show unit-1") + count(heron.calls(), "show level-end"); }

    GameServices saved;
    RecordingKestrel kestrel;
    RecordingHeron heron;
    // Declared after the recorders, so it is destroyed before them.
    engine::Scene scene;
};

TEST_F(AdsManagerTest, CreationInitialisesBothAndLoadsKestrelHeronLoadsOnceInitialised) {
    create();
    // Kestrel's load is expected before its initialisation completes, while Heron's has to wait
    // for the callback. Comparing whole lists also rules out extra calls.
    EXPECT_EQ(kestrel.calls(),
              (std::vector<std::string>{"initialize", "createInterstitial unit-1", "load unit-1 [arcade]"}));
    EXPECT_EQ(heron.calls(), (std::vector<std::string>{"initialize game-1 live"}));
    heron.completeInitialization();
    EXPECT_EQ(heron.calls().back(), "load level-end");
}

TEST_F(AdsManagerTest, AtMostOneRequestIsAcceptedPerThirtySecondsOfGameTime) {
    AdsManager& ads = create();
    struct Request {
        float time;
        size_t shows;
    };
    // Each entry holds the running total after its request. The wait counts from the start, so 0,
    // 20 and 29.9 are refused. Refused requests do not restart it: 40 is accepted although 29.9
    // was just before. From there 69.9 is too early, 70 is exactly thirty seconds later and
    // accepted, and 71 is refused again.
    for (Request r : {Request{0, 0}, Request{20, 0}, Request{29.9f, 0}, Request{40, 1}, Request{50, 1},
                      Request{69.9f, 1}, Request{70, 2}, Request{71, 2}}) {
        runTo(r.time);
        ads.ShowInterstitial();
        EXPECT_EQ(shows(), r.shows) << "request at " << r.time << " s";
    }
}

TEST_F(AdsManagerTest, WithAKestrelAdLoadedKestrelShowsAndHeronLoads) {
    AdsManager& ads = create();
    heron.completeInitialization();
    kestrel.interstitial(0)->completeLoad();
    // Past the first thirty seconds, so pacing does not refuse the request.
    runTo(40);
    // Heron already loaded once when its initialisation completed, so the reload is measured as
    // one more than this count.
    size_t heronLoads = count(heron.calls(), "load level-end");
    ads.ShowInterstitial();
    EXPECT_EQ(count(kestrel.calls(), "show unit-1"), 1u);
    EXPECT_EQ(count(heron.calls(), "load level-end"), heronLoads + 1);
    EXPECT_EQ(count(heron.calls(), "show level-end"), 0u);
    EXPECT_NE(kestrel.interstitial(0), nullptr) << "the shown Kestrel object is kept";
    EXPECT_EQ(ads.getLastAdProvider(), AdsManager::AdsProvider::Kestrel);
}

TEST_F(AdsManagerTest, WithoutAKestrelAdAFreshKestrelLoadsAndHeronShows) {
    AdsManager& ads = create();
    runTo(40);
    ads.ShowInterstitial();
    // Interstitials are numbered in order of creation, and a destroyed one reads as null: the
    // unloaded first object is gone and its replacement is number 1.
    EXPECT_EQ(kestrel.interstitial(0), nullptr) << "the old Kestrel object is destroyed";
    ASSERT_NE(kestrel.interstitial(1), nullptr);
    ASSERT_TRUE(kestrel.interstitial(1)->lastRequest());
    EXPECT_EQ(kestrel.interstitial(1)->lastRequest()->keywords(), (std::vector<std::string>{"arcade"}));
    // Heron was never initialised here, yet it is still the one asked to show.
    EXPECT_EQ(heron.calls().back(), "show level-end");
    EXPECT_EQ(count(kestrel.calls(), "show unit-1"), 0u);
    EXPECT_EQ(ads.getLastAdProvider(), AdsManager::AdsProvider::Heron);
}

TEST_F(AdsManagerTest, WithoutDebugInfoOnlyKestrelsInitialisationIsLogged) {
    engine::LogCapture log;
    AdsManager& ads = create();
    kestrel.completeInitialization();
    EXPECT_TRUE(log.entries().empty()) << "the line waits for Kestrel's next frame";
    kestrel.runNextFrame();
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("Kestrel"), std::string::npos);

    // From here both networks go through failures, a show and a click with debugInfo off, and none
    // of it may add a line.
    heron.completeInitialization();
    heron.failLoad("level-end", services::heron::LoadError::NoFill, "empty");
    kestrel.interstitial(0)->failLoad({services::kestrel::ErrorCode::NoFill, "empty"});
    runTo(40);
    ads.ShowInterstitial();
    heron.startShow("level-end");
    heron.clickShow("level-end");
    heron.completeShow("level-end", services::heron::CompletionState::Completed);
    // The request at 40 s replaced the unloaded Kestrel object with number 1. Loading that one
    // makes Kestrel the network that shows at 80 s, so its open and close events are covered too.
    kestrel.interstitial(1)->completeLoad();
    runTo(80);
    ads.ShowInterstitial();
    kestrel.interstitial(1)->open();
    kestrel.interstitial(1)->close();
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(AdsManagerTest, WithDebugInfoTheNetworksEventsAreLoggedWithTheirArguments) {
    create(true);
    // Capturing starts after creation, so the lines counted below come only from the events that
    // follow.
    engine::LogCapture log;
    heron.failInitialization(services::heron::InitError::InvalidArgument, "bad id");
    heron.load("level-end", nullptr);
    using services::heron::CompletionState;
    using services::heron::LoadError;
    using services::heron::ShowError;
    // Heron's events are delivered by calling the manager's handlers directly, Kestrel's through
    // its recorded interstitial.
    AdsManager& ads = *AdsManager::instance();
    ads.onAdLoaded("level-end");
    ads.onAdFailedToLoad("level-end", LoadError::NoFill, "empty");
    ads.onShowFailure("level-end", ShowError::NotReady, "later");
    ads.onShowStart("level-end");
    ads.onShowClick("level-end");
    ads.onShowComplete("level-end", CompletionState::Skipped);
    kestrel.interstitial(0)->completeLoad();
    kestrel.interstitial(0)->failLoad({services::kestrel::ErrorCode::NoFill, "empty"});
    kestrel.interstitial(0)->open();
    kestrel.interstitial(0)->close();
    std::vector<std::string> lines;
    for (auto& e : log.entries()) lines.push_back(e.text);
    // One line for the failed initialisation, six for Heron's handlers and four for Kestrel's
    // events. The load call above adds none. Stopping here on a wrong count keeps the indexing
    // below in range.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_NE(lines[0].find("Heron"), std::string::npos);
    EXPECT_NE(lines[0].find("InvalidArgument - bad id"), std::string::npos);
    // These lines must match exactly and in order. Kestrel's carry the event name alone, so its
    // failure shows neither code nor text.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              (std::vector<std::string>{"onAdLoaded(level-end)", "onAdFailedToLoad(level-end, NoFill, empty)",
                                        "onShowFailure(level-end, NotReady, later)", "onShowStart(level-end)",
                                        "onShowClick(level-end)", "onShowComplete(level-end, Skipped)", "OnAdLoaded",
                                        "OnAdFailedToLoad", "OnAdOpening", "OnAdClosed"}));
}

// A manager found on an inactive object never woke, so no onDestroy tells
// it is gone.
TEST_F(AdsManagerTest, AManagerFoundAsleepIsForgottenWhenItGoes) {
    engine::GameObject& owner = scene.createGameObject("Ads");
    owner.setActive(false);
    AdsManager& asleep = owner.addComponent<AdsManager>();
    // This lookup matters beyond its check: it is how the manager becomes known without ever
    // having woken.
    EXPECT_EQ(AdsManager::instance(), &asleep);
    owner.destroy();
    // Destruction is deferred, so the object is really gone only after the flush. The lookup must
    // then give null and not a stale pointer.
    scene.flushDestroyed();
    EXPECT_EQ(AdsManager::instance(), nullptr);
    // A new manager must be able to take the place of the forgotten one.
    AdsManager& next = create();
    EXPECT_EQ(AdsManager::instance(), &next);
}

}  // namespace
}  // namespace popshot
