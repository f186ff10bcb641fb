/*
 * Covers what is particular to the simulated Kestrel SDK, where an ad is an object the caller owns
 * and callbacks are set on it. The tests look at both lifetimes, the ad destroyed before its
 * answer arrives and the ad outliving the SDK, and at calls made with missing ids or with no ad
 * loaded. Requests and error names are checked without an SDK.
 */
#include "services/ads/simulated_kestrel.h"
#include <gtest/gtest.h>
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/services_ads/ad_harness.h"

using namespace services::kestrel;

namespace {

class SimulatedKestrelTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::reset(); }
    engine::Scene scene;
    // Built from scene, so it has to be declared after it.
    SimulatedKestrel sdk{scene, ads_test::reliableAds()};
};

TEST_F(SimulatedKestrelTest, NextFrameStepWaitsForTheNextFrame) {
    int runs = 0;
    sdk.runOnGameThreadNextFrame([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    scene.step(0.016f);
    EXPECT_EQ(runs, 1);
    // The second frame shows that a step runs once and is not kept.
    scene.step(0.016f);
    EXPECT_EQ(runs, 1);
}

TEST_F(SimulatedKestrelTest, DestroyedInterstitialDropsItsPendingEvents) {
    auto ad = sdk.createInterstitial("unit-1");
    ad->load(AdRequest::Builder().build());
    // Loading queues its answer at once, before any frame has run, so there is something for the
    // destroyed ad to drop.
    ASSERT_EQ(sdk.network().pendingEvents(), 1u);
    ad.reset();
    EXPECT_EQ(sdk.network().pendingEvents(), 0u);
}

TEST_F(SimulatedKestrelTest, MissingAdUnitIdFailsAsInvalidRequest) {
    auto ad = sdk.createInterstitial("");
    std::vector<ErrorCode> errors;
    ad->onAdFailedToLoad = [&](const AdError& e) { errors.push_back(e.code); };
    ad->load(AdRequest::Builder().build());
    // No time is stepped: a bad request is answered at the next pump instead of after the load
    // delay.
    sdk.pump();
    EXPECT_EQ(errors, std::vector<ErrorCode>{ErrorCode::InvalidRequest});
}

TEST_F(SimulatedKestrelTest, ShowWithoutLoadedAdWarnsAndShowsNothing) {
    auto ad = sdk.createInterstitial("unit-1");
    bool opened = false;
    ad->onAdOpening = [&] { opened = true; };
    // Has to exist before show(), since it collects what is logged during its lifetime.
    engine::LogCapture log;
    ad->show();
    scene.step(0.1f);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(sdk.network().showing());
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "no ad loaded"), 1);
}

TEST_F(SimulatedKestrelTest, InterstitialOutlivingTheSdkDoesNothing) {
    // Declared outside the block so that it survives both the SDK and the scene. The calls after
    // the block must return without reaching for either.
    std::unique_ptr<KestrelInterstitial> ad;
    {
        engine::Scene other;
        SimulatedKestrel shortLived(other);
        ad = shortLived.createInterstitial("unit-1");
    }
    ad->load(AdRequest::Builder().build());
    ad->show();
    EXPECT_FALSE(ad->isLoaded());
}

TEST(KestrelRequestTest, BuilderKeepsKeywordsInOrder) {
    AdRequest request = AdRequest::Builder().addKeyword("arcade").addKeyword("casual").build();
    EXPECT_EQ(request.keywords(), (std::vector<std::string>{"arcade", "casual"}));
}

TEST(KestrelErrorTest, CodesHaveNames) {
    EXPECT_STREQ(toString(ErrorCode::NoFill), "NoFill");
    EXPECT_STREQ(toString(ErrorCode::InvalidRequest), "InvalidRequest");
    EXPECT_STREQ(toString(ErrorCode::NetworkError), "NetworkError");
    EXPECT_STREQ(toString(ErrorCode::InternalError), "InternalError");
}

}  // namespace
