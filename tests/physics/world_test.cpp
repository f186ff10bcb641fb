/*
 * Drops a ball with a collider and a rigidbody for ten steps of 0.02 s, with the scene and physics
 * world set up by hand and joined before the ball is made.
 */
#include <gtest/gtest.h>
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

TEST(PhysicsSmoke, BallFalls) {
    Time::reset();
    Scene scene;
    PhysicsWorld world;
    scene.addSystem(world);
    auto& ball = scene.createGameObject("ball");
    ball.transform().setPosition({0, 5, 0});
    ball.addComponent<SphereCollider>();
    ball.addComponent<Rigidbody>();
    for (int i = 0; i < 10; ++i) scene.step(0.02f);
    EXPECT_LT(ball.transform().position().y, 5);
}
