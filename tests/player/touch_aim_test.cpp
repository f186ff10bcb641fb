// Touch aiming through the real input surface: where the gun aims, when a
// touch fires and when it only starts the level.
#include <gtest/gtest.h>
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "src/game/game.h"
#include "src/player/player.h"
#include "tests/player/player_level.h"

namespace popshot::playertest {
namespace {

TEST(TouchAim, ATouchOnThePlayersOwnCollidersAimsSeventyUnitsAlongTheRay) {
    testing::GameFixture game(options(stopLevel()));
    ASSERT_TRUE(reachStop(game));
    engine::Vec2 onBody = screenPointOf(player().transform().position() + engine::Vec3{0, 1, 0});
    engine::Ray ray = Game::instance->myCamera->screenPointToRay(onBody);
    auto hits = engine::Physics::raycastAll(ray, 70);
    ASSERT_FALSE(hits.empty());
    // Makes sure of the setup: if the ray met anything but the player within 70 units, the gun
    // could rightly aim at that instead.
    for (const auto& hit : hits) ASSERT_TRUE(hit.collider->gameObject().getComponentInParent<Player>(true));

    game.press(onBody);
    game.frames(1);

    engine::Transform& gun = *player().gun;
    // The 70 units are measured from the camera along the touch ray, not from the gun. The gun
    // then points from its own position to that spot.
    EXPECT_LT(degreesBetween(gun.forward(), ray.pointAt(70) - gun.position()), 0.05f);
    EXPECT_EQ(game.eventsNamed("shot").size(), 1u);
}

TEST(TouchAim, ATouchOnAnotherColliderAimsAtItsHitPoint) {
    LevelPlan plan = stopLevel();
    plan.scenery = {wallAt({0, 2, 40})};
    testing::GameFixture game(options(plan));
    ASSERT_TRUE(reachStop(game));
    engine::Vec2 onWall = screenPointOf({1, 2, 40});
    engine::Ray ray = Game::instance->myCamera->screenPointToRay(onWall);
    // The wall's front face is at z = 39.5.
    engine::Vec3 hitPoint = ray.pointAt((39.5f - ray.origin.z) / ray.direction.z);

    game.press(onWall);
    game.frames(1);

    engine::Transform& gun = *player().gun;
    EXPECT_LT(degreesBetween(gun.forward(), hitPoint - gun.position()), 0.05f);
    EXPECT_EQ(game.eventsNamed("shot").size(), 1u);
}

TEST(TouchAim, TouchesWhileWalkingFireNothingButTheFirstStartsTheLevel) {
    LevelPlan plan = stopLevel();
    // The stop is moved out to z = 80 so that the player is still walking when the second tap
    // comes.
    plan.route = {{0, {{"isStart", true}}}, {80, {{"isShooting", true}}}, {90, {{"isEnd", true}}}};
    plan.showPlayPanel = true;
    testing::GameFixture game(options(plan));
    game.frames(5);
    ASSERT_EQ(game.eventsNamed("panel_shown").size(), 1u);
    float startZ = player().transform().position().z;

    game.tap(SKY);
    EXPECT_EQ(game.eventsNamed("panel_hidden").size(), 1u);
    game.frames(10);
    EXPECT_GT(player().transform().position().z, startZ + 1);
    // Without this check the second tap might fall at a stop and prove nothing about walking.
    ASSERT_TRUE(player().getIsBusy());
    game.tap(SKY);
    EXPECT_TRUE(game.eventsNamed("shot").empty());

    ASSERT_TRUE(reachStop(game));
    // The same tap fires at the stop, so its silence before came from the walking. The total of
    // one also covers the tap that started the level.
    game.tap(SKY);
    EXPECT_EQ(game.eventsNamed("shot").size(), 1u);
}

}  // namespace
}  // namespace popshot::playertest
