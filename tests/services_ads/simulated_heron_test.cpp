/*
 * Covers what is particular to the simulated Heron SDK: its error names, its rules about arguments
 * and order of calls, and its handling of listeners. The harness acts as listener and turns
 * answers into words. Answers wait in a queue, so a test steps the scene for those that take time,
 * or calls pump() for those already due, before it looks at the events.
 */
#include <gtest/gtest.h>
#include "engine/core/time.h"
#include "tests/services_ads/ad_harness.h"

using namespace ads_test;
using namespace services::heron;

namespace {

class SimulatedHeronTest : public ::testing::Test {
protected:
    // Engine time is global and would otherwise carry over from the test before.
    void SetUp() override { engine::Time::reset(); }
    // The qualified name is needed, since a plain stepFor here would find this member and not the
    // helper.
    void stepFor(float seconds) { ads_test::stepFor(scene, seconds); }
    engine::Scene scene;
    HeronHarness h{scene, reliableAds()};
};

TEST_F(SimulatedHeronTest, BeforeInitialisationLoadAndShowFail) {
    h.load();
    h.show();
    h.pump();
    EXPECT_EQ(h.events, (std::vector<std::string>{"failed NotInitialized", "show failed NotInitialized"}));
}

TEST_F(SimulatedHeronTest, ShowWithoutLoadedAdReportsNotReady) {
    h.initialize();
    stepFor(0.3f);
    h.show();
    // The refusal shows at once in the network's state, but its event is heard after pump().
    EXPECT_FALSE(h.sdk.network().showing());
    h.pump();
    EXPECT_EQ(h.events, (std::vector<std::string>{"ready", "show failed NotReady"}));
}

TEST_F(SimulatedHeronTest, SecondShowWhileShowingReportsAlreadyShowing) {
    h.initialize();
    stepFor(0.3f);
    h.load();
    // Two requests for one placement, each answered by its own "loaded".
    h.load();
    stepFor(1.6f);
    h.show();
    h.show();
    h.pump();
    EXPECT_EQ(h.events,
              (std::vector<std::string>{"ready", "loaded", "loaded", "opened", "show failed AlreadyShowing"}));
}

TEST_F(SimulatedHeronTest, MissingIdsAreInvalidArguments) {
    h.sdk.initialize("", true, &h);
    h.pump();
    EXPECT_EQ(h.events, std::vector<std::string>{"init failed InvalidArgument"});
    // A failed initialisation can be followed by a good one: the load below is refused for its
    // empty placement, not as NotInitialized.
    h.initialize();
    stepFor(0.3f);
    h.sdk.load("", &h);
    h.pump();
    // The harness appends " for " and the placement, which is empty here, so the text ends in a
    // space.
    EXPECT_EQ(h.events.back(), "failed InvalidArgument for ");
}

TEST_F(SimulatedHeronTest, EveryWaitingListenerHearsOfInitialisation) {
    h.initialize();
    h.initialize();
    stepFor(0.3f);
    // Asked after initialisation has finished, this one needs no further time, just a pump.
    h.initialize();
    h.pump();
    EXPECT_EQ(h.events, std::vector<std::string>(3, "ready"));
}

TEST_F(SimulatedHeronTest, ListenerThatHasGoneHearsNothing) {
    h.initialize();
    stepFor(0.3f);
    auto gone = std::make_unique<HeronHarness>(scene, reliableAds());
    ListenerHandle<LoadListener> handle(gone.get());
    h.sdk.load(HeronHarness::PLACEMENT, gone.get());
    EXPECT_EQ(handle.get(), gone.get());
    gone.reset();
    EXPECT_EQ(handle.get(), nullptr);
    stepFor(1.6f);
    // The answer came due and left the queue although its listener no longer existed.
    EXPECT_EQ(h.sdk.network().pendingEvents(), 0u);
}

TEST(HeronErrorTest, EnumsHaveNames) {
    EXPECT_STREQ(toString(InitError::InvalidArgument), "InvalidArgument");
    EXPECT_STREQ(toString(LoadError::NoFill), "NoFill");
    EXPECT_STREQ(toString(ShowError::NotReady), "NotReady");
    EXPECT_STREQ(toString(ShowError::AlreadyShowing), "AlreadyShowing");
    EXPECT_STREQ(toString(CompletionState::Skipped), "Skipped");
}

}  // namespace
