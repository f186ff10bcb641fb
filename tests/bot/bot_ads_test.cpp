// How the bot gets past an interstitial ad: through its close button, as a
// person would.
#include <gtest/gtest.h>
#include <vector>
#include "app/lib/bot.h"
#include "engine/core/time.h"
#include "services/ads/interstitial_overlay.h"
#include "services/ads/kestrel_sdk.h"
#include "src/services/services.h"
#include "tests/support/fixture_levels.h"

namespace popshot::testing {
namespace {

using app::Bot;
using app::BotSkill;
using engine::PointerInput;

// Game time stands still behind an ad, and this run's ads do not close on
// their own: each skill looks at it for a second, then presses its close
// button, and the game goes on.
TEST(BotAds, EverySkillClosesAnInterstitialWithItsCloseButton) {
    for (BotSkill skill : {BotSkill::Best, BotSkill::Casual, BotSkill::Spray}) {
        SCOPED_TRACE(static_cast<int>(skill));
        GameFixture::Options options = optionsFor({wavesOf("T0", 1, 1)});
        options.botClosesAds = true;
        GameFixture game(options);
        pressPlay(game);
        auto* sdk = GameServices::current().kestrel;
        ASSERT_NE(sdk, nullptr);
        auto ad = sdk->createInterstitial("unit-test");
        ad->load(services::kestrel::AdRequest::Builder().build());
        for (int i = 0; i < 600 && !ad->isLoaded(); ++i) game.frames(1);
        ASSERT_TRUE(ad->isLoaded());
        ad->show();
        game.frames(1);
        const services::InterstitialOverlay* overlay = services::InterstitialOverlay::topmost();
        ASSERT_NE(overlay, nullptr);
        ASSERT_EQ(engine::Time::timeScale(), 0);
        const float shownAt = engine::Time::unscaledTime();

        Bot bot(5, skill);
        std::vector<PointerInput> sent, all;
        while (services::InterstitialOverlay::topmost() && engine::Time::unscaledTime() < shownAt + 5) {
            sent.clear();
            bot.act(game.runtime().ui(), sent);
            all.insert(all.end(), sent.begin(), sent.end());
            game.frames(1);
        }
        const float closedAfter = engine::Time::unscaledTime() - shownAt;
        EXPECT_EQ(services::InterstitialOverlay::topmost(), nullptr) << "still up after 5 s";
        EXPECT_GE(closedAfter, Bot::AD_WATCH_SECONDS);
        EXPECT_LT(closedAfter, Bot::AD_WATCH_SECONDS + 0.1f);
        ASSERT_EQ(all.size(), 2u) << "one tap, nothing else while the ad is up";
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        EXPECT_GT(all[0].position.x, 0.8f * w) << "the close button sits in the top right corner";
        EXPECT_GT(all[0].position.y, 0.9f * h);
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
}

}  // namespace
}  // namespace popshot::testing
