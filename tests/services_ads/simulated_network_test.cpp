/*
 * Checks the behaviour the two simulated networks share, by running each parameterised test once
 * per network through the harness. A test sets its options, builds the harness, steps the scene
 * until the ad is ready, then shows it and looks at the overlay, the time scale and the events.
 * Showing an ad stops game time and closing it brings back the earlier scale, so several tests
 * check the global clock as well as the network.
 */
#include <gtest/gtest.h>
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/elements.h"
#include "tests/services_ads/ad_harness.h"

using namespace ads_test;
using services::InterstitialOverlay;

namespace {

class SimulatedAdTest : public ::testing::TestWithParam<Network> {
protected:
    void SetUp() override { engine::Time::reset(); }

    // Options are read here, so a test has to change them before calling make() or loaded().
    AdHarness& make() {
        harness = makeHarness(GetParam(), scene, options);
        return *harness;
    }
    void stepFor(float seconds) { ads_test::stepFor(scene, seconds); }
    // A network ready to show its loaded ad.
    AdHarness& loaded() {
        AdHarness& h = make();
        h.initialize();
        stepFor(0.3f);
        h.load();
        stepFor(1.6f);
        // An EXPECT because ASSERT macros return without a value and so can't be used in a
        // function that returns one.
        EXPECT_EQ(h.events, (std::vector<std::string>{"ready", "loaded"}));
        // Leaves the test with just the events of its own show.
        h.events.clear();
        return h;
    }

    engine::Scene scene;
    services::SimulatedAdOptions options = [] {
        services::SimulatedAdOptions o = reliableAds();
        o.seed = 11;
        return o;
    }();
    // Declared after scene so that it is destroyed first, while the scene its SDK was built on
    // still exists.
    std::unique_ptr<AdHarness> harness;
};

TEST_P(SimulatedAdTest, LoadCompletesAfterItsDelay) {
    AdHarness& h = make();
    h.initialize();
    stepFor(0.3f);
    ASSERT_EQ(h.events, std::vector<std::string>{"ready"});
    h.load();
    // Together with the next step this brackets the delay: nothing at 1.4 seconds, loaded by 1.6.
    stepFor(1.4f);
    EXPECT_EQ(h.events, std::vector<std::string>{"ready"});
    stepFor(0.2f);
    EXPECT_EQ(h.events, (std::vector<std::string>{"ready", "loaded"}));
}

TEST_P(SimulatedAdTest, EventsArriveOnlyThroughPump) {
    // With no delay the answer is due at once, so only the missing pump can hold it back.
    options.loadTime = 0;
    AdHarness& h = make();
    h.initialize();
    stepFor(0.3f);
    // The scene normally drives the network on each step. With the network taken out, two seconds
    // of steps deliver nothing until pump() is called by hand.
    scene.removeSystem(h.network());
    h.load();
    stepFor(2);
    EXPECT_EQ(h.events, std::vector<std::string>{"ready"});
    h.pump();
    EXPECT_EQ(h.events, (std::vector<std::string>{"ready", "loaded"}));
}

TEST_P(SimulatedAdTest, FailureRateOneAlwaysFailsAndLeavesNothingToShow) {
    options.failureRate = 1;
    AdHarness& h = make();
    h.initialize();
    stepFor(0.3f);
    h.events.clear();
    for (int i = 0; i < 5; ++i) {
        h.load();
        stepFor(1.6f);
    }
    EXPECT_EQ(h.events, std::vector<std::string>(5, "failed NoFill"));
    h.show();
    EXPECT_FALSE(h.network().showing());
}

TEST_P(SimulatedAdTest, ShowPutsTheAdOverTheGameAndPausesTime) {
    AdHarness& h = loaded();
    engine::Time::setTimeScale(0.5f);
    h.show();
    ASSERT_TRUE(h.network().showing());
    EXPECT_EQ(engine::Time::timeScale(), 0);

    engine::GameObject* root = h.network().overlay()->root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform().parent(), nullptr);
    ASSERT_NE(root->getComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(root->getComponent<engine::Canvas>()->sortingOrder, InterstitialOverlay::SORTING_ORDER);
    auto texts = root->getComponentsInChildren<engine::Text>();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0]->text, h.title());
    auto* backdrop = root->getComponentInChildren<engine::Image>();
    ASSERT_NE(backdrop, nullptr);
    auto* rect = backdrop->getComponent<engine::RectTransform>();
    EXPECT_EQ(rect->anchorMin, (engine::Vec2{0, 0}));
    EXPECT_EQ(rect->anchorMax, (engine::Vec2{1, 1}));
    // Nearly black, as the three channels could add up to 3, and nearly opaque, so the game does
    // not show through.
    EXPECT_LT(backdrop->color.r + backdrop->color.g + backdrop->color.b, 0.5f);
    EXPECT_GT(backdrop->color.a, 0.9f);
    EXPECT_NE(scene.find(InterstitialOverlay::CLOSE_BUTTON_NAME), nullptr);

    float gameTime = engine::Time::time();
    // "opened" still arrives while game time stands, so delivery does not depend on scaled time.
    stepFor(0.5f);
    EXPECT_EQ(engine::Time::time(), gameTime);
    EXPECT_EQ(h.events, std::vector<std::string>{"opened"});
}

TEST_P(SimulatedAdTest, CloseRestoresTimeReportsAndRemovesTheAd) {
    AdHarness& h = loaded();
    // A scale other than 1 tells restoring the old value apart from simply resetting it.
    engine::Time::setTimeScale(0.5f);
    h.show();
    stepFor(0.1f);
    h.network().close();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(h.events, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_FALSE(h.network().showing());
    // The network stops showing as soon as close() returns, but the overlay's objects are looked
    // for after one more step.
    scene.step(0.1f);
    EXPECT_EQ(scene.find(InterstitialOverlay::ROOT_NAME), nullptr);
    EXPECT_EQ(scene.find(InterstitialOverlay::CLOSE_BUTTON_NAME), nullptr);
}

TEST_P(SimulatedAdTest, CloseButtonClosesTheAd) {
    AdHarness& h = loaded();
    h.show();
    engine::GameObject* close = scene.find(InterstitialOverlay::CLOSE_BUTTON_NAME);
    ASSERT_NE(close, nullptr);
    auto* button = close->getComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // The test clicks the button directly, so whether a pointer could hit it has to be checked
    // separately.
    EXPECT_TRUE(close->getComponent<engine::Image>()->raycastTarget);
    button->click();
    EXPECT_FALSE(h.network().showing());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // No step ran between show and click, so "opened" had not been delivered and "closed" is the
    // one event heard.
    EXPECT_EQ(h.events, std::vector<std::string>{"closed"});
}

TEST_P(SimulatedAdTest, HeadlessAdClosesItselfAfterItsTime) {
    options = services::SimulatedAdOptions::headless();
    // The line above replaced the whole option set, including the zero failure rate from
    // reliableAds(), so it is set again to keep the load from failing.
    options.failureRate = 0;
    AdHarness& h = loaded();
    h.show();
    // Brackets the display time: still up at 1.9 seconds, gone by 2.1.
    stepFor(1.9f);
    EXPECT_TRUE(h.network().showing());
    stepFor(0.2f);
    EXPECT_FALSE(h.network().showing());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(h.events, (std::vector<std::string>{"opened", "closed"}));
}

TEST_P(SimulatedAdTest, AnAdIsShownOnce) {
    AdHarness& h = loaded();
    h.show();
    h.network().close();
    // No load in between: the first show used up the ad.
    h.show();
    EXPECT_FALSE(h.network().showing());
}

INSTANTIATE_TEST_SUITE_P(BothNetworks, SimulatedAdTest, ::testing::Values(Network::Kestrel, Network::Heron),
                         [](const auto& info) { return info.param == Network::Kestrel ? "Kestrel" : "Heron"; });

// The second overlay opens when the scale is already 0. If each one saved and restored for itself,
// closing the first would set 0.25 under an ad still showing, and closing the second would leave
// the game at 0. The earlier scale may come back only when the last overlay goes.
TEST(InterstitialOverlayTest, OverlappingAdsRestoreTheScaleFromBeforeTheFirst) {
    engine::Time::reset();
    engine::Scene scene;
    engine::Time::setTimeScale(0.25f);
    auto first = std::make_unique<InterstitialOverlay>(scene, "first", nullptr);
    auto second = std::make_unique<InterstitialOverlay>(scene, "second", nullptr);
    first.reset();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    second.reset();
    EXPECT_EQ(engine::Time::timeScale(), 0.25f);
}

}  // namespace
