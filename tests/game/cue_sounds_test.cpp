// The sounds of moments a player would otherwise miss, heard through the
// audio back end: the music under everything, a wave setting off, the start
// tap, an ad closed, a shot that met nothing (with its puff) and an enemy
// coming close (once an approach).
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include "app/lib/panel_buttons.h"
#include "engine/audio/audio_settings.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage.h"
#include "src/paths/path_follower.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/targets/enemy.h"
#include "tests/support/fixture_levels.h"
#include "tests/support/recording_audio.h"

namespace popshot {
namespace {

using testing::GameFixture;

long heard(const test_support::RecordingAudioBackend& audio, const std::string& clip) {
    std::vector<std::string> names = audio.clipNames();
    return std::count(names.begin(), names.end(), clip);
}

class CueSounds : public ::testing::Test {
protected:
    void TearDown() override { engine::AudioSettings::soundEnabled = true; }
    GameFixture::Options oneEnemy() {
        GameFixture::Options options = testing::optionsFor({testing::wavesOf("T0", 1, 1, 2)});
        options.audio = &audio;
        return options;
    }
    // Presses play and walks on to the first stop, where the wave sets off.
    void toTheFirstWave(GameFixture& game) {
        testing::pressPlay(game);
        ASSERT_TRUE(game.runUntil("wave_started", 10));
        game.frames(1);
    }
    test_support::RecordingAudioBackend audio;
};

TEST_F(CueSounds, TheMusicLoopsFromTheStartQuieterThanTheCues) {
    GameFixture game(oneEnemy());
    toTheFirstWave(game);
    ASSERT_EQ(audio.looping.size(), 1u);
    EXPECT_EQ(audio.looping.front()->name, "music");
    EXPECT_EQ(audio.loopStarts, 1);
    float music = 0;
    std::vector<float> cues;
    for (const auto& p : audio.plays) {
        if (p.clip->name == "music")
            music = p.gain;
        else
            cues.push_back(p.gain);
    }
    ASSERT_GT(music, 0);
    ASSERT_FALSE(cues.empty());
    for (float cue : cues) EXPECT_LT(music, cue);
    // Sound off stops it; back on, it plays again.
    engine::AudioSettings::soundEnabled = false;
    game.frames(1);
    EXPECT_TRUE(audio.looping.empty());
    engine::AudioSettings::soundEnabled = true;
    game.frames(1);
    EXPECT_EQ(audio.looping.size(), 1u);
}

TEST_F(CueSounds, TheMusicRunsOnIntoItsStartWithoutAJumpOrAGap) {
    GameFixture game(oneEnemy());
    game.frames(1);
    engine::AudioSource* music = Game::instance->musicSound.get();
    ASSERT_TRUE(music && music->clip && music->loop);
    const std::vector<int16_t>& s = music->clip->samples;
    ASSERT_GT(s.size(), 1000u);
    std::vector<int> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    int typical = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(s.front() - s.back()), typical);
    // No fade or silence on either side of the seam.
    auto rms = [&s](size_t from, size_t count) {
        double sum = 0;
        for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
        return std::sqrt(sum / double(count));
    };
    size_t edge = static_cast<size_t>(music->clip->sampleRate / 20);
    double whole = rms(0, s.size());
    EXPECT_GT(rms(0, edge), whole / 3);
    EXPECT_GT(rms(s.size() - edge, edge), whole / 3);
}

TEST_F(CueSounds, TheStartTapClicksAndTheWaveSetsOffWithItsCue) {
    GameFixture game(oneEnemy());
    game.frames(2);
    EXPECT_EQ(heard(audio, "click"), 0);
    game.tap({540, 960});
    game.frames(1);
    EXPECT_EQ(heard(audio, "click"), 1);
    EXPECT_EQ(heard(audio, "wave"), 0);
    ASSERT_TRUE(game.runUntil("wave_started", 10));
    game.frames(1);
    EXPECT_EQ(heard(audio, "wave"), 1);
}

TEST_F(CueSounds, AShotThatMeetsNothingEndsWithAPuffAndASoftSound) {
    struct Case {
        const char* name;
        bool atTheEnemy;
        bool missed;
    };
    for (Case c : {Case{"into the sky", false, true}, Case{"at the enemy", true, false}}) {
        SCOPED_TRACE(c.name);
        audio.plays.clear();
        GameFixture game(oneEnemy());
        toTheFirstWave(game);
        engine::Vec2 tap{100, 1850};
        if (c.atTheEnemy) {
            Ball* ball = testing::wave(0).getEnemies().at(0)->gameObject().getComponentInChildren<Ball>();
            ASSERT_TRUE(ball);
            engine::Vec3 p = Game::instance->myCamera->worldToScreenPoint(ball->transform().position());
            tap = {p.x, p.y};
        }
        game.clearEvents();
        game.tap(tap);
        game.seconds(1.2f);
        ASSERT_EQ(game.eventsNamed("shot").size(), 1u);
        engine::ParticleSystem* puff = Game::instance->missParticles.get();
        ASSERT_TRUE(puff);
        EXPECT_EQ(heard(audio, "miss"), c.missed ? 1 : 0);
        EXPECT_EQ(heard(audio, "hit"), c.missed ? 0 : 1);
        if (!c.missed) continue;
        // The puff stands where the shot's way ends, far down the road.
        engine::Vec3 player = testing::currentLevel().player->transform().position();
        EXPECT_GT(engine::distance(puff->transform().position(), player), Player::AIM_DISTANCE * 0.8f);
        EXPECT_FALSE(puff->particles().empty());
    }
}

TEST_F(CueSounds, AnEnemyComingCloseWarnsOnceAnApproach) {
    GameFixture game(oneEnemy());
    toTheFirstWave(game);
    Enemy& enemy = *testing::wave(0).getEnemies().at(0);
    Player& player = *testing::currentLevel().player;
    auto distance = [&] {
        engine::Vec3 d = enemy.transform().position() - player.transform().position();
        return std::hypot(d.x, d.z);
    };
    // Still far: no warning.
    while (distance() > Game::WARNING_DISTANCE + 2 && !Game::instance->getIsGameOver()) game.frames(1);
    EXPECT_EQ(heard(audio, "warning"), 0);
    // Within reach of the player: one warning, however long it stays there.
    game.seconds(2.5f);
    ASSERT_LT(distance(), Game::WARNING_DISTANCE);
    EXPECT_EQ(heard(audio, "warning"), 1);
    // Driven back beyond the reset distance, a new approach warns again.
    // Stopped, so that its walk neither carries it back nor ends at a jump.
    if (auto* walk = enemy.pathFollower.get()) walk->setEnabled(false);
    auto place = [&](engine::Vec3 at) {
        if (auto* body = enemy.myRigidbody.get()) body->clearPendingMove();
        enemy.transform().setPosition(at);
        // The sound goes out at the next frame's mix.
        game.frames(2);
    };
    place(player.transform().position() + engine::Vec3{0, 0, Game::WARNING_RESET_DISTANCE + 1});
    ASSERT_GT(distance(), Game::WARNING_RESET_DISTANCE);
    EXPECT_EQ(heard(audio, "warning"), 1);
    place(player.transform().position() + engine::Vec3{0, 0, Game::WARNING_DISTANCE - 2});
    ASSERT_LT(distance(), Game::WARNING_DISTANCE) << Game::instance->getIsGameOver();
    EXPECT_EQ(heard(audio, "warning"), 2);
}

TEST_F(CueSounds, ClosingAnAdClicks) {
    GameFixture::Options options;
    options.audio = &audio;
    options.botClosesAds = true;
    GameFixture game(options);
    game.frames(2);
    game.tap({540, 960});
    // Past the ads' pacing interval, a lost level's panel brings an ad.
    game.seconds(31);
    Game::instance->maybeGameOver(false);
    std::optional<engine::Vec2> close;
    for (int frame = 0; frame < 60 * 6 && !close; ++frame) {
        game.frames(1);
        close = app::interstitialCloseButton();
    }
    ASSERT_TRUE(close);
    // Laid out at the frame after it came up.
    game.frames(1);
    close = app::interstitialCloseButton();
    long clicks = heard(audio, "click");
    game.tap(*close);
    game.frames(1);
    EXPECT_FALSE(app::interstitialCloseButton());
    EXPECT_EQ(heard(audio, "click"), clicks + 1);
}

}  // namespace
}  // namespace popshot
