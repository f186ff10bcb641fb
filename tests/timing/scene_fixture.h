// A real scene stepped frame by frame, on a clock set back to 0 for every
// test. The scene's fixed step is 0.02 s; the first frame of the scene runs
// onStart() of its components before their first update.
#pragma once
#include <gtest/gtest.h>
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace timingtest {

template <class Base = ::testing::Test>
class SceneFixture : public Base {
protected:
    void SetUp() override { engine::Time::reset(); }
    // Runs `frames` frames of `dt` seconds each.
    void steps(int frames, float dt) {
        for (int i = 0; i < frames; ++i) scene.step(dt);
    }
    engine::GameObject& object(const char* name = "owner") { return scene.createGameObject(name); }

    engine::Scene scene;
};

using SceneTest = SceneFixture<>;

}  // namespace timingtest
