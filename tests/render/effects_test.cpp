/*
 * Checks the effects that EffectsSystem advances with the scene's steps, particle bursts and
 * recorded trails, and the ribbon geometry built from a trail. Ages follow the game clock, so the
 * fixture resets Time before each test. The ribbon test calls record() with times of its own and
 * needs no step.
 */
#include <gtest/gtest.h>
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/effects_system.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"
#include "engine/render/trail_ribbon.h"

namespace engine {
namespace {

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        scene.addSystem(effects);
    }
    Scene scene;
    EffectsSystem effects{scene};
};

TEST_F(EffectsTest, BurstsFlyFallAndEndAfterTheirDuration) {
    auto& go = scene.createGameObject("burst");
    auto& ps = go.addComponent<ParticleSystem>();
    ps.count = 8;
    ps.duration = 0.5f;
    ps.play();
    // The particles exist right after play(), before a step.
    ASSERT_EQ(ps.particles().size(), 8u);
    scene.step(0.1f);
    for (const auto& p : ps.particles()) {
        EXPECT_FLOAT_EQ(p.age, 0.1f);
        EXPECT_GT(p.position.length(), 0);
    }
    // The steps now add up to 0.6 s, past the 0.5 s duration.
    for (int i = 0; i < 5; ++i) scene.step(0.1f);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.particles().empty());
}

TEST_F(EffectsTest, InactiveBurstsAreNotSimulated) {
    auto& go = scene.createGameObject("burst");
    auto& ps = go.addComponent<ParticleSystem>();
    ps.play();
    go.setActive(false);
    scene.step(0.1f);
    EXPECT_FLOAT_EQ(ps.elapsed(), 0);
}

TEST_F(EffectsTest, TrailsRecordWhileEmittingAndForgetOldPoints) {
    auto& go = scene.createGameObject("shot");
    auto& trail = go.addComponent<TrailRenderer>();
    trail.time = 0.25f;
    trail.emitting = true;
    // Points are recorded at 0.1 to 0.5 s. At the last step the limit lies at 0.5 - 0.25 = 0.25 s,
    // which keeps those from 0.3, 0.4 and 0.5 s.
    for (int i = 0; i < 5; ++i) {
        go.transform().setPosition({0, 0, static_cast<float>(i)});
        scene.step(0.1f);
    }
    // Points of the last 0.25 s remain.
    ASSERT_EQ(trail.points().size(), 3u);
    EXPECT_EQ(trail.points().back().position, (Vec3{0, 0, 4}));

    trail.emitting = false;
    // Moving without emitting adds no point: the newest stays at z = 4 and then ages past 0.25 s
    // in the longer step.
    go.transform().setPosition({0, 0, 9});
    scene.step(0.1f);
    EXPECT_EQ(trail.points().back().position, (Vec3{0, 0, 4}));
    scene.step(0.3f);
    EXPECT_TRUE(trail.points().empty());
}

TEST_F(EffectsTest, TrailRibbonFacesTheCameraAndFadesTowardsTheTail) {
    auto& go = scene.createGameObject("shot");
    auto& trail = go.addComponent<TrailRenderer>();
    trail.time = 1;
    trail.width = 0.4f;
    trail.emitting = true;
    trail.record({0, 0, 0}, 0);
    trail.record({0, 0, 1}, 0.25f);
    trail.record({0, 0, 2}, 0.5f);
    // Each point gives two vertices, tail first, so 4 and 5 form the head. At time 0.5 the points
    // are 0.5, 0.25 and 0 s old, and alpha rises to 1 at the newest.
    auto ribbon = buildTrailRibbon(trail, 0.5f, {0, 10, 1});
    ASSERT_EQ(ribbon.size(), 6u);
    // Seen from above, the ribbon spreads sideways (x), as wide as the trail at the head.
    EXPECT_NEAR(distance(ribbon[4].position, ribbon[5].position), 0.4f, 1e-5f);
    EXPECT_NEAR(ribbon[5].position.y, 0, 1e-5f);
    EXPECT_LT(ribbon[0].color.a, ribbon[2].color.a);
    EXPECT_LT(ribbon[2].color.a, ribbon[4].color.a);
    EXPECT_FLOAT_EQ(ribbon[4].color.a, 1);

    trail.clear();
    EXPECT_TRUE(buildTrailRibbon(trail, 0.5f, {0, 10, 1}).empty());
}

}  // namespace
}  // namespace engine
