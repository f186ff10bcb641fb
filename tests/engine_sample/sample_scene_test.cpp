/*
 * Loads the sample scene, steps it through two seconds at a fixed frame time, then checks what the
 * turntable recorded and where the ball came to rest. The load and the lookups are asserted first,
 * because the later checks read through those pointers.
 */
#include "tests/engine_sample/sample_scene.h"
#include <gtest/gtest.h>
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine_sample/turntable.h"

namespace engine_sample {
namespace {

constexpr float FRAME = 1.0f / 60;

TEST(EngineSample, TheSceneLoadsTurnsAndFallsWithTheEngineAlone) {
    SampleScene sample(POPSHOT_SOURCE_DIR "/tests/engine_sample/content");
    engine::serial::LoadResult loaded = sample.load("scenes/Sample");
    ASSERT_TRUE(loaded.ok()) << engine::toString(loaded.errors);
    engine::GameObject* table = sample.scene().find("Turntable");
    engine::GameObject* ball = sample.scene().find("Ball");
    ASSERT_TRUE(table && ball);
    Turntable* turntable = table->getComponent<Turntable>();
    ASSERT_TRUE(turntable);
    EXPECT_EQ(turntable->ball.get(), ball->getComponent<engine::Rigidbody>()) << "the reference is bound";

    // Two seconds: a half turn, and the ball has dropped onto the ground.
    sample.step(120, FRAME);
    EXPECT_EQ(turntable->updates, 120);
    // 120 frames of 1/60 s are 2 s, so half a turn means 90 degrees a second; the tolerance takes
    // up the rounding of 120 added steps.
    EXPECT_NEAR(turntable->turned, 180, 0.01f);
    EXPECT_NEAR(table->transform().forward().z, -1, 1e-3f);
    const float y = ball->transform().position().y;
    EXPECT_NEAR(y, 0.5f, 0.05f) << "resting on the ground, its radius above it";
    // lowestBall starts at infinity, so this also fails if no height was ever recorded.
    EXPECT_LT(turntable->lowestBall, 3 - 1.0f) << "it fell while the turntable turned";
    EXPECT_NEAR(ball->getComponent<engine::Rigidbody>()->velocity().y, 0, 0.05f);
}

}  // namespace
}  // namespace engine_sample
