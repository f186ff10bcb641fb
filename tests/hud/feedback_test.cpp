// What a player hears and feels of a played level of the shipped game: a
// sound for every event they notice, heard through the audio back end,
// none of them with the sound off; vibration pulses only with vibration on.
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include "app/lib/bot.h"
#include "app/lib/panel_buttons.h"
#include "engine/audio/audio_settings.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/haptics/haptics.h"
#include "src/effects/camera_shake.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/services/services.h"
#include "src/settings/settings.h"
#include "src/targets/bomb.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_audio.h"

namespace popshot {
namespace {

struct RecordingHaptics : engine::Haptics {
    void pulse(float strength, float seconds) override { pulses.push_back({strength, seconds}); }
    std::vector<std::pair<float, float>> pulses;
};

class Feedback : public ::testing::Test {
protected:
    // The game starts on the second level, so that the level after its win
    // is the first one with barrels.
    testing::GameFixture::Options withRecorders() {
        std::ofstream(data.path() / "store.txt") << "popshot-int-store 1\nfake_level_index=1\n";
        testing::GameFixture::Options options;
        options.dataDir = data.path();
        options.audio = &audio;
        options.haptics = &haptics;
        return options;
    }
    void TearDown() override { engine::AudioSettings::soundEnabled = true; }

    // The bot plays the second level to its win; the NEXT button starts the
    // third, whose barrel is blown up; that level is then lost. Returns
    // the clips heard, once each.
    std::set<std::string> playThrough() {
        game.frames(2);
        app::Bot bot(1);
        std::vector<engine::PointerInput> sent;
        bool won = false;
        for (int frame = 0; frame < 60 * 300 && !won; ++frame) {
            bot.act(game.runtime().ui(), sent);
            game.frames(1);
            for (auto& e : game.eventsNamed("panel_shown")) won |= e.fields["panel"] == "success";
            game.clearEvents();
        }
        EXPECT_TRUE(won);
        // The interstitial the panel asked for closes by itself.
        for (int frame = 0; frame < 60 * 30 && engine::Time::timeScale() == 0; ++frame) game.frames(1);
        app::ResultPanelButtons next = app::resultPanelButtons();
        EXPECT_FALSE(next.centres.empty());
        if (!next.centres.empty()) game.tap(next.centres.front());
        game.frames(30);
        std::vector<Bomb*> barrels = Game::instance->getCurrentLevel()->gameObject().getComponentsInChildren<Bomb>();
        EXPECT_FALSE(barrels.empty());
        if (!barrels.empty()) barrels.front()->explode();
        game.frames(2);
        shaking = Game::instance->cameraShake->enabled();
        game.seconds(1);
        Game::instance->maybeGameOver(false);
        EXPECT_TRUE(game.runUntil("panel_shown", 5));
        std::set<std::string> heard;
        for (const std::string& name : audio.clipNames()) heard.insert(name);
        return heard;
    }

    testing::TempDir data;
    test_support::RecordingAudioBackend audio;
    RecordingHaptics haptics;
    testing::GameFixture game{withRecorders()};
    bool shaking = false;
};

TEST_F(Feedback, EveryEventAPlayerNoticesIsHeard) {
    std::set<std::string> heard = playThrough();
    for (const char* clip : {"shot", "hit", "explosion", "enemy_break", "win", "lose", "glass", "click"})
        EXPECT_TRUE(heard.count(clip)) << clip << " was not heard";
    EXPECT_TRUE(heard.count("pop_0") || heard.count("pop_1") || heard.count("pop_2"));
    EXPECT_TRUE(shaking) << "the barrel shook no camera";
    // Light pulses for balls that stuck, a strong one for the barrel.
    ASSERT_FALSE(haptics.pulses.empty());
    float strongest = 0;
    for (auto& [strength, seconds] : haptics.pulses) strongest = std::max(strongest, strength);
    EXPECT_GT(strongest, haptics.pulses.front().first);
}

TEST_F(Feedback, SoundOffSilencesEverything) {
    Settings::toggle(Setting::Sound, GameServices::current().store);
    ASSERT_FALSE(engine::AudioSettings::soundEnabled);
    std::set<std::string> heard = playThrough();
    EXPECT_TRUE(heard.empty()) << *heard.begin() << " was heard";
}

TEST_F(Feedback, VibrationOffMeansNoPulses) {
    Settings::toggle(Setting::Vibration, GameServices::current().store);
    playThrough();
    EXPECT_TRUE(haptics.pulses.empty());
    Settings::toggle(Setting::Vibration, GameServices::current().store);
}

}  // namespace
}  // namespace popshot
