/*
 * Checks the recording fakes of both ad SDKs, which note each call as a line of text and answer
 * when the test tells them to. A test first makes the calls a game would make and sees that no
 * callback has run, then plays the network's part by completing or failing them. Events and calls
 * are compared as whole lists, so a missing, extra or reordered entry fails.
 */
#include <gtest/gtest.h>
#include "services/ads/recording_heron.h"
#include "services/ads/recording_kestrel.h"
#include "tests/services_ads/ad_harness.h"

using namespace services;

namespace {

TEST(RecordingKestrelTest, RecordsEveryCallInOrderAndFiresOnlyWhenTold) {
    kestrel::RecordingKestrel sdk;
    std::vector<std::string> events;
    sdk.initialize([&](const kestrel::InitStatus& s) { events.push_back(s.ready ? "ready" : "not ready"); });
    sdk.runOnGameThreadNextFrame([&] { events.push_back("step"); });
    auto ad = sdk.createInterstitial("unit-1");
    ad->onAdLoaded = [&] { events.push_back("loaded"); };
    ad->onAdFailedToLoad = [&](const kestrel::AdError& e) { events.push_back(kestrel::toString(e.code)); };
    ad->onAdOpening = [&] { events.push_back("opened"); };
    ad->onAdClosed = [&] { events.push_back("closed"); };
    ad->load(kestrel::AdRequest::Builder().addKeyword("arcade").addKeyword("casual").build());
    EXPECT_TRUE(events.empty());

    sdk.completeInitialization();
    sdk.runNextFrame();
    // A second frame with nothing queued: "step" appears once in the expected events, so a queued
    // step must not run again.
    sdk.runNextFrame();
    // The fake's view of the ad made above, looked up by order of creation. The test answers
    // through recorded while the game side keeps using ad.
    auto* recorded = sdk.interstitial(0);
    ASSERT_NE(recorded, nullptr);
    ASSERT_TRUE(recorded->lastRequest());
    EXPECT_EQ(recorded->lastRequest()->keywords().size(), 2u);
    recorded->failLoad({kestrel::ErrorCode::NetworkError, "offline"});
    // Asking isLoaded() is itself recorded, so each of these checks accounts for one "isLoaded
    // unit-1" in the expected calls. Adding or removing one means changing that list too.
    EXPECT_FALSE(ad->isLoaded());
    recorded->completeLoad();
    EXPECT_TRUE(ad->isLoaded());
    ad->show();
    recorded->open();
    recorded->close();
    EXPECT_FALSE(ad->isLoaded());
    // Destroying the ad is recorded as well, and the fake then returns null for its index, so
    // recorded must not be used past this point.
    ad.reset();

    EXPECT_EQ(sdk.interstitial(0), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"ready", "step", "NetworkError", "loaded", "opened", "closed"}));
    EXPECT_EQ(sdk.calls(),
              (std::vector<std::string>{"initialize", "runOnGameThreadNextFrame", "createInterstitial unit-1",
                                        "load unit-1 [arcade,casual]", "isLoaded unit-1", "isLoaded unit-1",
                                        "show unit-1", "isLoaded unit-1", "destroy unit-1"}));
}

class RecordingHeronTest : public ::testing::Test {
protected:
    // Declared before listener, whose initialiser takes it.
    engine::Scene scene;
    heron::RecordingHeron sdk;
    // Reused only as a listener; its own simulated network stays idle.
    ads_test::HeronHarness listener{scene, {}};
};

TEST_F(RecordingHeronTest, RecordsEveryCallInOrderAndAnswersWhenTold) {
    sdk.initialize("game-1", true, &listener);
    sdk.load("level-end", &listener);
    sdk.load("level-end", &listener);
    sdk.show("level-end", &listener);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"initialize game-1 test", "load level-end", "load level-end",
                                                     "show level-end"}));

    sdk.completeInitialization();
    // Two loads are waiting for the same placement and each answer uses up one: the first is
    // loaded, the second fails, and the third answer finds none left and returns false.
    EXPECT_TRUE(sdk.completeLoad("level-end"));
    EXPECT_TRUE(sdk.failLoad("level-end", heron::LoadError::NoFill, "none"));
    EXPECT_FALSE(sdk.completeLoad("level-end"));
    // Starting and clicking leave the show open, while completing ends it, so the second
    // completeShow() returns false and adds no event.
    EXPECT_TRUE(sdk.startShow("level-end"));
    EXPECT_TRUE(sdk.clickShow("level-end"));
    EXPECT_TRUE(sdk.completeShow("level-end", heron::CompletionState::Skipped));
    EXPECT_FALSE(sdk.completeShow("level-end", heron::CompletionState::Completed));
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"ready", "loaded", "failed NoFill", "opened", "clicked", "skipped"}));
}

TEST_F(RecordingHeronTest, FailuresReachTheirListeners) {
    sdk.initialize("game-1", false, &listener);
    sdk.failInitialization(heron::InitError::InternalError, "down");
    // Nothing has been shown yet, so there is no listener to tell and the call returns false.
    // After show() the same call succeeds and ends that show, which is why startShow() is then
    // refused.
    EXPECT_FALSE(sdk.failShow("level-end", heron::ShowError::NotReady, "none"));
    sdk.show("level-end", &listener);
    EXPECT_TRUE(sdk.failShow("level-end", heron::ShowError::NotReady, "none"));
    EXPECT_FALSE(sdk.startShow("level-end"));
    EXPECT_EQ(sdk.calls().front(), "initialize game-1 live");
    EXPECT_EQ(listener.events, (std::vector<std::string>{"init failed InternalError", "show failed NotReady"}));
}

}  // namespace
