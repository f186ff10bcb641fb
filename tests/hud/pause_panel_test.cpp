// The pause button and panel of the shipped main scene, pressed as a player
// would through the UI event system: the game stands still behind the
// panel, and each button does what it says.
#include "src/hud/pause_panel.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include "app/lib/panel_buttons.h"
#include "app/lib/program_names.h"
#include "engine/audio/audio_settings.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/storage/int_store.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/player/player.h"
#include "src/settings/settings.h"
#include "tests/support/case_name.h"
#include "tests/support/game_fixture.h"

namespace popshot {
namespace {

// The panel's buttons, top to bottom.
enum PanelButton { RESUME, RESTART, SOUND, VIBRATION, SYMBOLS, BUTTONS };

// Each test gets its own game, already past the start panel and with a level running. The helpers
// press real screen positions and clear the event list just before the tap, so a test that reads
// events afterwards sees only what that press and the frames after it caused.
class PausePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.frames(2);
        game.tap({540, 960});  // leaves the start panel
        game.seconds(1);
        // A fatal failure in SetUp makes the framework skip the test body.
        ASSERT_FALSE(Game::instance->getIsGameOver());
    }
    // These settings are static and outlive the game, so a test that changed them would otherwise
    // pass them on to the next.
    void TearDown() override {
        engine::AudioSettings::soundEnabled = true;
        if (Settings::get(Setting::ColourBlindSymbols)) Settings::toggle(Setting::ColourBlindSymbols, nullptr);
    }
    // A failed ASSERT in this helper ends only the helper; the calling test carries on.
    void pause() {
        auto at = app::pauseButtonCentre();
        ASSERT_TRUE(at);
        game.clearEvents();
        game.tap(*at);
        ASSERT_TRUE(PausePanel::instance->isShown());
    }
    void press(PanelButton button) {
        app::ResultPanelButtons shown = app::resultPanelButtons();
        ASSERT_TRUE(shown.panelShown);
        // The enum values index the centres, so their order must follow the panel from top to
        // bottom. The exact count makes a button added to the panel fail here instead of shifting
        // presses onto the wrong one.
        ASSERT_EQ(shown.centres.size(), static_cast<size_t>(BUTTONS));
        game.clearEvents();
        game.tap(shown.centres[button]);
    }
    // Event names in the order they happened, for checks on sequence.
    std::vector<std::string> names() const {
        std::vector<std::string> list;
        for (auto& e : game.events()) list.push_back(e.name);
        return list;
    }
    testing::GameFixture game{{}};
};

TEST_F(PausePanelTest, ThePauseButtonStopsTheGameBehindThePanel) {
    pause();
    auto shown = game.eventsNamed("panel_shown");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].fields["panel"], "pause");
    // The panel counts levels from one, while the events count from zero: the same first level is
    // "0" in the restart test.
    EXPECT_EQ(shown[0].fields["level_text"], "LEVEL 1");
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Time and position are taken after pausing and compared exactly, since a time scale of zero
    // must add nothing over 120 frames.
    float now = engine::Time::time();
    engine::Vec3 player = Game::instance->getCurrentLevel()->player->transform().position();
    game.frames(120);
    EXPECT_EQ(engine::Time::time(), now);
    EXPECT_EQ(Game::instance->getCurrentLevel()->player->transform().position(), player);
    // A tap on the dimmed game behind the panel fires nothing.
    game.clearEvents();
    game.tap({540, 1300});
    EXPECT_TRUE(game.eventsNamed("shot").empty());
}

TEST_F(PausePanelTest, ResumeLetsTheGameRunOn) {
    pause();
    press(RESUME);
    EXPECT_FALSE(PausePanel::instance->isShown());
    auto hidden = game.eventsNamed("panel_hidden");
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0].fields["panel"], "pause");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Taken after the panel has closed, so the growth below shows that time really runs and not
    // only that the scale was put back.
    float now = engine::Time::time();
    game.frames(10);
    EXPECT_GT(engine::Time::time(), now);
}

TEST_F(PausePanelTest, RestartAbandonsTheLevelAndStartsItAgain) {
    // Kept only to compare addresses. It is not dereferenced after the restart, when the old level
    // may be gone.
    Level* before = Game::instance->getCurrentLevel();
    pause();
    press(RESTART);
    EXPECT_FALSE(PausePanel::instance->isShown());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    std::vector<std::string> order = names();
    // Gives the position of the first event of that name, or the size of the list when there is
    // none. The last of the three comparisons proves that game_started is present, and the strict
    // order then proves it for the other two.
    auto at = [&](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    ASSERT_LT(at("panel_hidden"), at("game_finished"));
    ASSERT_LT(at("game_finished"), at("game_started"));
    ASSERT_LT(at("game_started"), static_cast<long>(order.size()));
    auto finished = game.eventsNamed("game_finished");
    ASSERT_EQ(finished.size(), 1u);
    // Leaving a level by restarting reports it as finished but not completed, and the same level
    // number on both events shows that the player did not move on.
    EXPECT_EQ(finished[0].fields["completed"], false);
    EXPECT_EQ(finished[0].fields["level"], "0");
    EXPECT_EQ(game.eventsNamed("game_started")[0].fields["level"], "0");
    EXPECT_NE(Game::instance->getCurrentLevel(), before);
    EXPECT_FALSE(Game::instance->getIsGameOver());
    // The new level plays on, and can be paused again.
    game.frames(2);
    pause();
}

// The key serves twice: as the name in the setting_changed event and as the key in the store file.
struct SettingCase {
    const char* name;
    PanelButton button;
    Setting setting;
    const char* key;
    bool before;  // on a fresh install
    const char* labelBefore;
    const char* labelAfter;
};

// Joins the paused game's helpers with a parameter, so the same test runs once for each setting.
class PauseSettings : public PausePanelTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(PauseSettings, AButtonFlipsItsSettingAtOnceAndKeepsIt) {
    const SettingCase& c = GetParam();
    engine::Text* label = c.setting == Setting::Sound       ? PausePanel::instance->soundLabel.get()
                          : c.setting == Setting::Vibration ? PausePanel::instance->vibrationLabel.get()
                                                            : PausePanel::instance->symbolsLabel.get();
    ASSERT_NE(label, nullptr);
    // The expectations below are all relative to the starting value, so a setting left changed by
    // an earlier test stops this one here.
    ASSERT_EQ(Settings::get(c.setting), c.before);
    pause();
    EXPECT_EQ(label->text, c.labelBefore);
    press(c.button);
    EXPECT_EQ(Settings::get(c.setting), !c.before);
    EXPECT_EQ(label->text, c.labelAfter);
    EXPECT_TRUE(PausePanel::instance->isShown());
    auto changed = game.eventsNamed("setting_changed");
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].fields["name"], c.key);
    // The two events carry the value differently: setting_changed as a bool, store_write as 0 or
    // 1. Sound, which starts on, gives false and 0.
    EXPECT_EQ(changed[0].fields["value"], !c.before);
    auto writes = game.eventsNamed("store_write");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].fields["key"], c.key);
    EXPECT_EQ(writes[0].fields["value"], c.before ? 0 : 1);

    // The next run starts with the kept value.
    std::filesystem::path data = game.dataDir();
    // Puts the store on disk now, so that the second store opened on the same file can read the
    // new value while the game still runs.
    game.runtime().saveNow();
    {
        engine::IntStore store(data / "store.txt", app::PROGRAM_NAME);
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(store.get(c.key, -1), c.before ? 0 : 1);
    }
    // The second press checks the way back and also leaves the shared setting as it was found. For
    // vibration this is the only place that does so, as TearDown does not touch it.
    press(c.button);
    EXPECT_EQ(Settings::get(c.setting), c.before);
    EXPECT_EQ(label->text, c.labelBefore);
}

// Sound and vibration start on and symbols start off, so both directions of a first flip are
// covered.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PauseSettings,
    ::testing::Values(SettingCase{"sound", SOUND, Setting::Sound, "sound_enabled", true, "SOUND: ON", "SOUND: OFF"},
                      SettingCase{"vibration", VIBRATION, Setting::Vibration, "vibration_enabled", true,
                                  "VIBRATION: ON", "VIBRATION: OFF"},
                      SettingCase{"symbols", SYMBOLS, Setting::ColourBlindSymbols, "colour_blind_symbols", false,
                                  "COLOUR-BLIND SYMBOLS: OFF", "COLOUR-BLIND SYMBOLS: ON"}),
    test_support::CaseName());

TEST(PauseSettingsAtStart, KeptSettingsAreRead) {
    testing::TempDir data;
    {
        // The scope closes this store, already flushed, before the game opens the same file. Each
        // value is the opposite of the fresh-install one, so reading defaults by mistake would
        // show.
        engine::IntStore store(data.path() / "store.txt", app::PROGRAM_NAME);
        store.set("sound_enabled", 0);
        store.set("vibration_enabled", 0);
        store.set("colour_blind_symbols", 1);
        store.flush();
    }
    {
        testing::GameFixture::Options options;
        options.dataDir = data.path();
        testing::GameFixture game{options};
        EXPECT_FALSE(Settings::get(Setting::Sound));
        EXPECT_FALSE(Settings::get(Setting::Vibration));
        EXPECT_TRUE(Settings::get(Setting::ColourBlindSymbols));
    }
    // The first game has ended by now. A second one on an empty directory must show the defaults,
    // which proves that starting a game replaces the static values left by the one before.
    testing::TempDir fresh;
    testing::GameFixture::Options options;
    options.dataDir = fresh.path();
    testing::GameFixture game{options};
    EXPECT_TRUE(Settings::get(Setting::Sound));
    EXPECT_TRUE(Settings::get(Setting::Vibration));
    EXPECT_FALSE(Settings::get(Setting::ColourBlindSymbols));
}

TEST_F(PausePanelTest, NoPauseOnceTheOutcomeIsDecided) {
    // The outcome is decided here, but the result panel comes only later. The checks below fall in
    // that gap, when no panel is up yet.
    Game::instance->maybeGameOver(false);
    EXPECT_FALSE(app::pauseButtonCentre());
    // Calls the panel directly, so the refusal must come from the panel itself and not just from
    // the missing button.
    PausePanel::instance->show();
    EXPECT_FALSE(PausePanel::instance->isShown());
    // Time has to keep running, or the wait for the result panel below would be held up.
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The retry brings the button back.
    ASSERT_TRUE(game.runUntil("panel_shown", 5));
    app::ResultPanelButtons retry = app::resultPanelButtons();
    ASSERT_FALSE(retry.centres.empty());
    game.tap(retry.centres.front());
    EXPECT_TRUE(app::pauseButtonCentre());
}

}  // namespace
}  // namespace popshot
