// Firing and reloading in play: the flight of a shot that hits nothing, a
// shot that hits early, the magazine in a wave and in the finish stage, and
// a fire request with an empty loaded slot.
#include <array>
#include <gtest/gtest.h>
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage_finish.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/timing/fixed_timer.h"
#include "tests/player/player_level.h"

namespace popshot::playertest {
namespace {

using engine::Ref;

// Taken before a shot, to be compared with the slots after it. Refs are used because a fired ball
// may be destroyed in between.
std::array<Ref<Ball>, 4> magazine() { return {ballIn(0), ballIn(1), ballIn(2), ballIn(3)}; }

// Three balls moved up one slot, the new one at the back; loaded at scale 2.
void expectMovedUp(const std::array<Ref<Ball>, 4>& before) {
    EXPECT_EQ(ballsUnderPlayer(), 4);
    // With A, B, C, D before the shot, the slots must now hold B, C, D and a new ball. The new one
    // is compared with all four old balls, so putting A back would fail.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ballIn(i), before[static_cast<size_t>(i + 1)].get()) << "slot " << i;
    ASSERT_NE(ballIn(0), nullptr);
    ASSERT_NE(ballIn(3), nullptr);
    for (const auto& old : before) EXPECT_NE(ballIn(3), old.get());
    EXPECT_EQ(ballIn(0)->transform().localScale().x, 2);
    EXPECT_EQ(ballIn(3)->transform().localScale().x, 1);
}

TEST(Shooting, AShotThatHitsNothingEndsJustShortOfSeventyUnitsAtJustUnderScaleTwo) {
    testing::GameFixture game(options(stopLevel()));
    ASSERT_TRUE(reachStop(game));
    auto before = magazine();
    Ref<Ball> shot = before[0];
    engine::Vec3 muzzle = player().shootStartPoint->position();
    game.press(SKY);
    game.frames(1);
    float launched = engine::Time::time();
    ASSERT_TRUE(shot->isShooting);

    float distance = 0, scale = 0;
    // Distance and scale are read before each step, so after the loop they hold the last values
    // seen in flight, when the ball itself may be gone. That sample can be a frame short of the
    // end, hence a range of 67 to 70. The two-second cap keeps a shot that never ends from hanging
    // the test.
    while (shot && shot->isShooting && engine::Time::time() < launched + 2) {
        distance = engine::distance(shot->transform().position(), muzzle);
        scale = shot->transform().localScale().x;
        game.frames(1);
    }
    EXPECT_NEAR(engine::Time::time() - launched, 0.7f, 0.04f);
    EXPECT_GT(distance, 67);
    EXPECT_LT(distance, 70);
    EXPECT_GT(scale, 1.9f);
    EXPECT_LT(scale, 2);
    expectMovedUp(before);
}

TEST(Shooting, AHitReloadsAtTheNextPhysicsStepAndFreesTheGunAtOnce) {
    LevelPlan plan = stopLevel();
    // About 20 units ahead of the muzzle: hit after about 0.2 s.
    plan.scenery = {wallAt({0, 2, 31.5f})};
    testing::GameFixture game(options(plan));
    ASSERT_TRUE(reachStop(game));
    auto before = magazine();
    Ref<Ball> shot = before[0];
    engine::Vec2 onWall = screenPointOf({0.45f, 1.5f, 31.5f});
    game.press(onWall);
    game.frames(1);
    float launched = engine::Time::time();
    while (shot && shot->isShooting && engine::Time::time() < launched + 1) game.frames(1);
    EXPECT_NEAR(engine::Time::time() - launched, 0.2f, 0.05f);
    // The hit ball has already left the player but the reload has not come yet: 4 - 1 = 3.
    EXPECT_EQ(ballsUnderPlayer(), 3);

    // fixedTime changes only when a physics step runs, so this loop stops after the first frame
    // with a new step. The magazine must be full again by then.
    float hitStep = engine::Time::fixedTime();
    while (engine::Time::fixedTime() == hitStep) game.frames(1);
    expectMovedUp(before);
    // No job of the ended flight may be left over; the second press below then fires without
    // waiting out the rest of the 0.7 s.
    EXPECT_TRUE(player().getShootTimer()->timerJobs().empty());

    game.release(onWall);
    game.frames(1);
    game.press(SKY);
    game.frames(1);
    EXPECT_EQ(game.eventsNamed("shot").size(), 2u);
}

TEST(Shooting, EveryReloadInAWaveLeavesFourBalls) {
    testing::GameFixture game(options(stopLevel()));
    ASSERT_TRUE(reachStop(game));
    // Five shots are one more than the magazine holds, so the last one fires a ball that a reload
    // added.
    for (int shot = 0; shot < 5; ++shot) {
        SCOPED_TRACE(shot);
        auto before = magazine();
        game.tap(SKY);
        ASSERT_TRUE(finishShot(game));
        expectMovedUp(before);
    }
}

TEST(Shooting, TheFinishStageEndsWhenTheMagazineRunsEmpty) {
    LevelPlan plan;
    plan.route = {{0, {{"isStart", true}}}, {10, {{"isEnd", true}}}};
    // An empty array, not an unset value: the level gets a finish stage without targets.
    plan.finish = Json::array();
    testing::GameFixture game(options(plan));
    ASSERT_TRUE(reachStop(game));
    StageFinish& finish = *Game::instance->getCurrentLevel()->stageFinish;
    // Nothing is refilled here: the four shots leave 3, 2, 1 and 0 balls, and the back slot stays
    // empty. The stage is checked before each shot, so it may end only after the fourth.
    for (int left = 3; left >= 0; --left) {
        SCOPED_TRACE(left);
        EXPECT_FALSE(finish.getIsEnd());
        game.tap(SKY);
        ASSERT_TRUE(finishShot(game));
        EXPECT_EQ(ballsUnderPlayer(), left);
        EXPECT_EQ(ballIn(3), nullptr);
    }
    EXPECT_TRUE(finish.getIsEnd());
    EXPECT_TRUE(player().getIsBusy());
}

// The shot's and the gun's timers stay on the player's object when the
// player itself goes: their callbacks then leave the magazine alone.
TEST(Shooting, AShotAndAStraighteningThatOutliveThePlayerDoNothingAtTheirEnd) {
    testing::GameFixture game(options(stopLevel()));
    ASSERT_TRUE(reachStop(game));
    auto before = magazine();
    // Fetched now because player() throws once the player is destroyed.
    Ref<engine::Transform> secondSlot = player().bulletPoints[1];
    game.press(SKY);
    game.frames(1);
    ASSERT_TRUE(before[0]->isShooting);
    // Straightening starts while the ball is in flight, so both timers are still running when the
    // player goes.
    player().stightenTheGun();
    player().destroy();
    // Longer than the flight of about 0.7 s, so its end falls within the wait.
    game.seconds(1.5f);
    // The ball may be destroyed or merely stopped; either counts as an ended flight.
    EXPECT_FALSE(before[0] && before[0]->isShooting) << "the flight ended";
    ASSERT_TRUE(before[1]);
    EXPECT_EQ(before[1]->transform().parent(), secondSlot.get()) << "no reload";
}

class EmptyLoadedSlot : public ::testing::TestWithParam<Game::SHOOTING_MECHANIC> {};

INSTANTIATE_TEST_SUITE_P(Mechanics, EmptyLoadedSlot, ::testing::Values(Game::TOUCH, Game::DRAG),
                         [](const auto& info) { return info.param == Game::TOUCH ? "Touch" : "Drag"; });

TEST_P(EmptyLoadedSlot, FiresNothingAndTheNextBallCanBeFired) {
    testing::GameFixture game(options(stopLevel()));
    Game::instance->setCurrentShootingMechanic(GetParam());
    ASSERT_TRUE(reachStop(game));
    ballIn(0)->gameObject().destroy();
    game.frames(1);

    game.tap(SKY);
    EXPECT_TRUE(game.eventsNamed("shot").empty());
    // A request that fired nothing must not leave isShooting set.
    EXPECT_FALSE(player().isShooting);
    EXPECT_EQ(ballsUnderPlayer(), 3);

    // The reload moves the remaining balls up into the empty loaded slot, and the tap after it
    // must fire as usual.
    player().reload(true);
    ASSERT_NE(ballIn(0), nullptr);
    game.tap(SKY);
    EXPECT_EQ(game.eventsNamed("shot").size(), 1u);
}

}  // namespace
}  // namespace popshot::playertest
