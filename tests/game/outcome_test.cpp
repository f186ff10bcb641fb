// A level played to its outcome: progress through two waves, the score, the
// level counter in the store and the result panels.
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage.h"
#include "src/hud/game_over_panel.h"
#include "src/hud/waves_progress_bar.h"
#include "src/targets/enemy.h"
#include "tests/support/fixture_levels.h"

namespace popshot::testing {
namespace {

// What the store's file holds once the game's writer is done.
std::string storeFileText(GameFixture& game) {
    game.runtime().saveNow();
    std::ifstream in(game.dataDir() / "store.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes the single event of this name. The check is an EXPECT because gtest's ASSERT cannot be
// used in a function that returns a value. With no event an empty one is returned, as front() on
// an empty vector would be undefined.
Event only(const GameFixture& game, const std::string& name) {
    auto events = game.eventsNamed(name);
    EXPECT_EQ(events.size(), 1u) << name;
    return events.empty() ? Event{} : events.front();
}

// A frame runs after each kill, so no two kills share a frame. `count` may be smaller than the
// wave, which leaves the later enemies alive.
void destroyWave(GameFixture& game, int index, int count) {
    for (int e = 0; e < count; ++e) {
        forceDestroy(index, e);
        game.frames(1);
    }
}

// Two waves of four enemies, each wave cleared as soon as it starts; the
// player then walks to the end of its route.
class WonLevel : public ::testing::Test {
protected:
    // Waves are cleared in order, each only after its own wave_started. The level then finishes
    // without further help, and every test begins right after the game_finished event.
    void SetUp() override {
        pressPlay(game);
        for (int w = 0; w < 2; ++w) {
            ASSERT_TRUE(game.runUntil("wave_started", 10)) << w;
            destroyWave(game, w, 4);
        }
        ASSERT_TRUE(game.runUntil("game_finished", 10));
    }
    GameFixture game{optionsFor({wavesOf("T0", 2, 4)})};
};

// Eight enemies in all make each kill worth 1 / (2 * 4) = 0.125 of the bar, so the first wave ends
// at 0.5 and the second at 1.
TEST_F(WonLevel, EachKillFillsItsWavesShareOfTheBar) {
    EXPECT_EQ(progressFractions(game), (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}));
}

TEST_F(WonLevel, ReportsTheFullScoreForTheLevelPlayed) {
    Event finished = only(game, "game_finished");
    EXPECT_EQ(finished.fields["completed"], true);
    EXPECT_EQ(finished.fields["score"], 100);
    EXPECT_EQ(finished.fields["level"], "0");
    EXPECT_EQ(finished.fields["properties"]["shooting_mechanic"], 4);
}

TEST_F(WonLevel, WritesAndFlushesTheNextLevelNumber) {
    Event write = only(game, "store_write");
    EXPECT_EQ(write.fields["key"], "fake_level_index");
    EXPECT_EQ(write.fields["value"], 1);
    // The line break is part of the search, so a longer number that begins with 1, such as 10,
    // would not match.
    EXPECT_NE(storeFileText(game).find("fake_level_index=1\n"), std::string::npos);
    EXPECT_EQ(Game::instance->getFakeLevelIndex(), 1);
}

TEST_F(WonLevel, ShowsTheSuccessPanelTwoSecondsLater) {
    float wonAt = only(game, "game_finished").t;
    ASSERT_TRUE(game.runUntil("panel_shown", 3));
    Event panel = game.eventsNamed("panel_shown").back();
    EXPECT_EQ(panel.fields["panel"], "success");
    // The counter has already moved to 1 when the panel appears, and the text adds one to it, so a
    // win shows the number of the next level.
    EXPECT_EQ(panel.fields["level_text"], "LEVEL 2");
    EXPECT_NEAR(panel.t - wonAt, 2.0f, 2.5f / 60);
}

// A loss and a second win are both requested after the level was decided. Four seconds then give
// anything they might have scheduled time to appear.
TEST_F(WonLevel, ASecondOutcomeRequestChangesNothing) {
    game.clearEvents();
    Game::instance->maybeGameOver(false);
    Game::instance->maybeGameOver(true);
    game.seconds(4);
    EXPECT_TRUE(game.eventsNamed("game_finished").empty());
    EXPECT_TRUE(game.eventsNamed("store_write").empty());
    EXPECT_EQ(Game::instance->getFakeLevelIndex(), 1);
}

// The counter stops at its last value instead of wrapping below 0; the
// numbers shown count on past it.
TEST(LastCounterValue, AWinThereKeepsTheCounterAndShowsTheNumbersUnwrapped) {
    TempDir data;
    seedLevelCounter(data.path(), INT32_MAX);
    GameFixture::Options options = optionsFor({wavesOf("T0", 1, 1)});
    options.dataDir = data.path();
    GameFixture game(options);
    pressPlay(game);
    WavesProgressBar& bar = *Game::instance->wavesProgressBar;
    // The bar shows the counter plus one and plus two, which both lie beyond the range of a 32-bit
    // int.
    EXPECT_EQ(bar.startLevelText->text, "2147483648");
    EXPECT_EQ(bar.endLevelText->text, "2147483649");
    Game::instance->maybeGameOver(true);
    // A normal win adds one to the counter. Here it stays as it is, so nothing is written and the
    // file keeps the seeded line.
    EXPECT_EQ(Game::instance->getFakeLevelIndex(), INT32_MAX);
    EXPECT_TRUE(game.eventsNamed("store_write").empty());
    EXPECT_NE(storeFileText(game).find("fake_level_index=2147483647\n"), std::string::npos);
    ASSERT_TRUE(game.runUntil("panel_shown", 3));
    // Elsewhere the panel names the next level after a win; since the counter did not move, it
    // repeats the number at the start of the bar.
    EXPECT_EQ(game.eventsNamed("panel_shown").back().fields["level_text"], "LEVEL 2147483648");
}

// The first wave cleared; the second wave's enemies walk fast, two of them
// are destroyed and the other two reach the player.
class LostLevel : public ::testing::Test {
protected:
    // Only the second wave gets the speed of 20, ten times the default, so its survivors reach the
    // player soon after it starts.
    static LevelPlan fastSecondWave() {
        LevelPlan plan = wavesOf("T0", 2, 4);
        for (EnemyPlan& e : plan.waves[1]) e.forwardSpeed = 20;
        return plan;
    }
    // Four kills and then two leave the last two enemies of the second wave alive. Nothing else is
    // done after that: the game must reach game_finished by their arrival.
    void SetUp() override {
        pressPlay(game);
        ASSERT_TRUE(game.runUntil("wave_started", 10));
        destroyWave(game, 0, 4);
        ASSERT_TRUE(game.runUntil("wave_started", 10));
        destroyWave(game, 1, 2);
        ASSERT_TRUE(game.runUntil("game_finished", 10));
    }
    // The second template is never meant to be played. It lets the restart test tell a rebuilt T0
    // from a counter that moved on to T1.
    GameFixture game{optionsFor({fastSecondWave(), wavesOf("T1", 1, 1)})};
};

// Six of the eight enemies were destroyed, and 6 / 8 of the bar gives a score of 75.
TEST_F(LostLevel, ReportsTheShareOfTheBarReached) {
    Event finished = only(game, "game_finished");
    EXPECT_EQ(finished.fields["completed"], false);
    EXPECT_EQ(finished.fields["score"], 75);
    EXPECT_EQ(finished.fields["level"], "0");
}

TEST_F(LostLevel, LeavesTheStoreUntouched) {
    game.seconds(4);
    EXPECT_TRUE(game.eventsNamed("store_write").empty());
    // The search is for the key alone, since a fresh store has no such line and a loss must not
    // add one, not even with the old value.
    EXPECT_EQ(storeFileText(game).find("fake_level_index"), std::string::npos);
    EXPECT_EQ(Game::instance->getFakeLevelIndex(), 0);
}

TEST_F(LostLevel, ShowsTheFailurePanelThreeSecondsLater) {
    float lostAt = only(game, "game_finished").t;
    ASSERT_TRUE(game.runUntil("panel_shown", 4));
    Event panel = game.eventsNamed("panel_shown").back();
    EXPECT_EQ(panel.fields["panel"], "failure");
    // After a loss the counter is still 0, so the panel names the level just played, not the next
    // one.
    EXPECT_EQ(panel.fields["level_text"], "LEVEL 1");
    // Five chained jobs, each starting on the timer's next frame: five frames
    // late, and not one more however far the game clock has run.
    EXPECT_GE(panel.t - lostAt, 3.0f - 0.5f / 60);
    EXPECT_LE(panel.t - lostAt, 3.0f + 5.5f / 60);
}

TEST_F(LostLevel, TheGlassAndThePanelStayAwayOnceTheGameHasGone) {
    // The reference is taken while the game exists, because Game::instance is empty after the
    // destroy. The glass must still be hidden at this point, or the later check would prove
    // nothing.
    engine::Ref<engine::Image> glass = Game::instance->glass;
    ASSERT_TRUE(glass);
    ASSERT_FALSE(glass->gameObject().activeSelf());
    game.clearEvents();
    Game::instance->destroy();
    // The failure panel normally comes three seconds after the loss, so four seconds would show
    // one that was still scheduled.
    game.seconds(4);
    EXPECT_FALSE(Game::instance);
    EXPECT_FALSE(glass->gameObject().activeSelf());
    EXPECT_TRUE(game.eventsNamed("panel_shown").empty());
}

TEST_F(LostLevel, EnemiesStopAtOnceWhileTheCameraStillFollowsThePlayer) {
    // The first two enemies of this wave were destroyed in SetUp, so index 2 is the first
    // survivor.
    Enemy* walker = wave(1).getEnemies()[2].get();
    ASSERT_NE(walker, nullptr);
    engine::Vec3 before = walker->transform().position();
    engine::Transform& rig = *Game::instance->cameraWrapper;
    // The rig is thrown far from where it belongs, so that any following at all changes its
    // position within the 30 frames.
    rig.setPosition({0, 100, 0});
    game.frames(30);
    EXPECT_EQ(walker->transform().position(), before);
    EXPECT_NE(rig.position(), (engine::Vec3{0, 100, 0}));
    EXPECT_NEAR(rig.eulerAngles().x, 8, 1e-3) << "the pitch of the main scene's camera rig";
}

// The restart is available once the panel is up, and the handler is called directly in place of a
// click. Clearing the events first drops the loss of the old copy, so a game_finished seen
// afterwards could only come from the new one.
TEST_F(LostLevel, TheRestartRebuildsTheSameLevelAndPlaysItAfresh) {
    ASSERT_TRUE(game.runUntil("panel_shown", 4));
    game.clearEvents();
    GameOverPanel::instance->onRestartButtonClick();
    game.frames(2);
    Event started = only(game, "game_started");
    EXPECT_EQ(started.fields["level"], "0");
    EXPECT_EQ(currentLevel().gameObject().name(), "T0");
    EXPECT_EQ(currentLevel().getStageIndex(), 0);
    // The enemies of the lost copy, still at the player until the frame
    // ends, do not decide the new level.
    EXPECT_FALSE(Game::instance->getIsGameOver());
    EXPECT_TRUE(game.eventsNamed("game_finished").empty());
}

}  // namespace
}  // namespace popshot::testing
