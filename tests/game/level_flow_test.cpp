// Starting levels from templates and moving through their stages: the
// template the counter picks, waves that end once, the finish stage, and
// enemies that vanish while the controller keeps ticking.
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage.h"
#include "src/game/stage_finish.h"
#include "src/hud/waves_progress_bar.h"
#include "src/paths/path_follower.h"
#include "src/player/player.h"
#include "src/targets/enemy.h"
#include "tests/support/fixture_levels.h"

namespace popshot::testing {
namespace {

// One stored counter and what a launch must make of it. The level reported and the template built
// are separate fields because they part once the counter passes the template count: a counter of 4
// is reported as level "4" but builds T1.
struct TemplateCase {
    std::optional<int> counter;  // none: a fresh store
    const char* level;
    const char* builtTemplate;
    int played;   // the counter the game plays with
    bool warned;  // a stored counter the game cannot use is reported
};

TEST(LevelStart, TheCounterModuloTheTemplateCountPicksTheTemplate) {
    const TemplateCase cases[] = {{std::nullopt, "0", "T0", 0, false},
                                  {2, "2", "T2", 2, false},
                                  {3, "3", "T0", 3, false},
                                  {4, "4", "T1", 4, false},
                                  {11, "11", "T2", 11, false},
                                  {INT32_MAX, "2147483647", "T1", INT32_MAX, false},
                                  // Negative only when edited by hand: the first level.
                                  {-1, "0", "T0", 0, true},
                                  {-5, "0", "T0", 0, true},
                                  {INT32_MIN, "0", "T0", 0, true}};
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.level);
        TempDir data;
        // Seeding comes before the game is built on this directory, so the counter is already in
        // the store at launch. With no counter in the case the directory stays empty.
        if (c.counter) seedLevelCounter(data.path(), *c.counter);
        // Three templates, so the remainders are easy to follow: 11 leaves 2 and builds T2, and
        // 2147483647 is 3 times 715827882 plus 1, which builds T1.
        GameFixture::Options options = optionsFor({wavesOf("T0", 1, 1), wavesOf("T1", 1, 1), wavesOf("T2", 1, 1)});
        options.dataDir = data.path();
        // The capture starts before the game exists, so a warning logged during construction is
        // counted too.
        engine::LogCapture log;
        GameFixture game(options);
        game.frames(1);
        auto started = game.eventsNamed("game_started");
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].fields["level"], c.level);
        EXPECT_EQ(started[0].fields["properties"], (nlohmann::ordered_json{{"shooting_mechanic", 4}}));
        EXPECT_EQ(currentLevel().gameObject().name(), c.builtTemplate);
        EXPECT_EQ(Game::instance->getFakeLevelIndex(), c.played);
        // Counts warnings of whatever text, while the check below looks for the exact message;
        // together they show that this message is the single warning.
        EXPECT_EQ(log.count(engine::LogLevel::Warning), c.warned ? 1 : 0);
        if (c.warned) {
            EXPECT_EQ(log.count(engine::LogLevel::Warning, "fake_level_index " + std::to_string(*c.counter) + " in " +
                                                               (data.path() / "store.txt").string() +
                                                               " is negative; playing from the first level"),
                      1);
        }
        // The bar counts levels from 1. The sum is done in 64 bits because adding 1 to INT32_MAX
        // would overflow an int; here it gives 2147483648.
        EXPECT_EQ(Game::instance->wavesProgressBar->startLevelText->text, std::to_string(c.played + int64_t{1}));
    }
}

TEST(LevelStart, TheNextLevelAfterAWinIsTheNextTemplate) {
    GameFixture game(optionsFor({wavesOf("T0", 1, 1), wavesOf("T1", 1, 1)}));
    pressPlay(game);
    // Wins at once without clearing the wave, which moves the counter from 0 to 1. Clearing the
    // events afterwards drops the first level's game_started, so the single one found below
    // belongs to the next level.
    Game::instance->maybeGameOver(true);
    game.clearEvents();
    Game::instance->startNextLevel();
    game.frames(1);
    auto started = game.eventsNamed("game_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].fields["level"], "1");
    EXPECT_EQ(currentLevel().gameObject().name(), "T1");
    EXPECT_FALSE(Game::instance->getIsGameOver());
    // Only the first level of a run waits on the start panel.
    EXPECT_TRUE(game.runUntil("wave_started", 5));
    EXPECT_TRUE(game.eventsNamed("panel_shown").empty());
}

TEST(Waves, ARepeatedEndReportAdvancesTheLevelOnce) {
    GameFixture game(optionsFor({wavesOf("T0", 3, 1)}));
    pressPlay(game);
    ASSERT_TRUE(game.runUntil("wave_started", 10));
    // The wave has a single enemy, so this one kill ends it and starts the wait before the player
    // walks on.
    forceDestroy(0, 0);
    // A barrel destroys the dead enemy again: during the wait, and once the
    // next wave is running.
    forceDestroy(0, 0);
    ASSERT_TRUE(game.runUntil("wave_started", 10));
    forceDestroy(0, 0);
    game.seconds(4);
    // One end and two starts: the first wave began and ended, the second began and is still
    // running. A repeated report that got through would add a wave_ended or push the stage index
    // past 1.
    EXPECT_EQ(game.eventsNamed("wave_ended").size(), 1u);
    EXPECT_EQ(game.eventsNamed("wave_started").size(), 2u);
    EXPECT_EQ(currentLevel().getStageIndex(), 1);
    PathFollower* follower = currentLevel().player->pathFollower.get();
    // Waypoint 0 is the start of the route and each wave has one stop after it, so index 2 is the
    // second wave's stop. Speed 0 shows the player still standing there.
    EXPECT_EQ(follower->getIndex(), 2);
    EXPECT_EQ(follower->currentSpeed, 0);
    EXPECT_FALSE(Game::instance->getIsGameOver());
}

// The wait after a wave runs on the level object's timer, which stays when
// only the level component goes: the player is then not sent on.
TEST(Waves, TheWaitAfterAWaveDoesNothingOnceTheLevelHasGone) {
    GameFixture game(optionsFor({wavesOf("T0", 2, 1)}));
    pressPlay(game);
    ASSERT_TRUE(game.runUntil("wave_started", 10));
    // Taken while the level is still there, because currentLevel() has nothing to return after the
    // destroy below. The follower sits on the player and outlives the level component.
    PathFollower* follower = currentLevel().player->pathFollower.get();
    int stop = follower->getIndex();
    forceDestroy(0, 0);
    // The end event proves that the wait has begun, so the level goes in the middle of it and not
    // before.
    ASSERT_EQ(game.eventsNamed("wave_ended").size(), 1u);
    currentLevel().destroy();
    game.seconds(4);
    EXPECT_EQ(Game::instance->getCurrentLevel(), nullptr);
    EXPECT_EQ(follower->getIndex(), stop);
}

TEST(Waves, AnEnemyRemovedFromTheSceneIsSkippedByTheTickAndCountedAsKilled) {
    GameFixture game(optionsFor({wavesOf("T0", 1, 3)}));
    pressPlay(game);
    ASSERT_TRUE(game.runUntil("wave_started", 10));
    // Removes the object directly, without the kill that forceDestroy reports, so the wave has to
    // notice the empty slot by itself.
    wave(0).getEnemies()[0]->gameObject().destroy();
    game.frames(1);
    Enemy* walker = wave(0).getEnemies()[1].get();
    engine::Vec3 before = walker->transform().position();
    game.frames(60);
    EXPECT_EQ(wave(0).getEnemies()[0].get(), nullptr);
    // Enemies walk towards smaller z. The second enemy moving on shows that the tick passes over
    // the empty first slot instead of stopping at it.
    EXPECT_LT(walker->transform().position().z, before.z - 0.5f);
    EXPECT_EQ(wave(0).getEnemiesKilled(), 1);
    // The total stays at 3 when an enemy vanishes; only the killed count rises. The wave therefore
    // ends on the second forced kill: one removed plus two destroyed makes three.
    EXPECT_EQ(wave(0).getEnemiesCount(), 3);
    forceDestroy(0, 1);
    EXPECT_TRUE(game.eventsNamed("wave_ended").empty());
    forceDestroy(0, 2);
    EXPECT_EQ(game.eventsNamed("wave_ended").size(), 1u);
}

class FinishedLevel : public ::testing::Test {
protected:
    static LevelPlan withFinish() {
        LevelPlan plan = wavesOf("T0", 1, 1);
        EnemyPlan guard;
        guard.name = "Guard";
        plan.finish = std::vector<EnemyPlan>{guard};
        return plan;
    }
    // Leaves each test with the player at the end of the route: the only wave is cleared, and four
    // seconds cover both the wait and the walk. A failed assertion here keeps the test body from
    // running.
    void SetUp() override {
        pressPlay(game);
        ASSERT_TRUE(game.runUntil("wave_started", 10));
        forceDestroy(0, 0);
        game.seconds(4);
    }
    // Looked up afresh on each call and dereferenced without a check, so it may be used only while
    // the finish stage and its guard exist.
    Enemy& guard() { return *currentLevel().stageFinish->gameObject().getComponentInChildren<Enemy>(); }
    GameFixture game{optionsFor({withFinish()})};
};

TEST_F(FinishedLevel, ReachingTheEndStartsTheFinishInsteadOfWinning) {
    PathFollower* follower = currentLevel().player->pathFollower.get();
    EXPECT_EQ(follower->getIndex(), 2);
    EXPECT_FALSE(follower->enabled());
    EXPECT_FALSE(Game::instance->getIsGameOver());
    EXPECT_TRUE(game.eventsNamed("game_finished").empty());
    EXPECT_NEAR(currentLevel().stageFinish->transform().position().y, 0, 1e-3);
}

TEST_F(FinishedLevel, TheLevelIsWonOnceTheGunIsStraightAfterTheFinishEnds) {
    // No ball is passed; the call with true is enough to end the finish in the same frame, as
    // getIsEnd confirms before a further frame runs.
    guard().incDestoryedBalls(nullptr, true);
    float endedAt = engine::Time::time();
    EXPECT_TRUE(currentLevel().stageFinish->getIsEnd());
    ASSERT_TRUE(game.runUntil("game_finished", 2));
    auto finished = game.eventsNamed("game_finished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].fields["completed"], true);
    EXPECT_EQ(finished[0].fields["level"], "0");
    // Half a second passes between the end of the finish and the win, give or take one and a half
    // frames at 60 a second, which is 0.025 seconds.
    EXPECT_NEAR(finished[0].t - endedAt, 0.5f, 1.5f / 60);
    EXPECT_FALSE(currentLevel().player->getIsStraighteningTheGun());
    ASSERT_EQ(game.eventsNamed("store_write").size(), 1u);
    EXPECT_EQ(game.eventsNamed("store_write")[0].fields["value"], 1);
}

}  // namespace
}  // namespace popshot::testing
