// The bounce effect on its own, stepped in frames of 1/16 s so that a half
// pulse of 0.25 s ends exactly on the fourth frame.
#include "src/effects/bounce_animation.h"
#include <gtest/gtest.h>
#include <vector>
#include "tests/timing/scene_fixture.h"

namespace popshot {
namespace {

// 1/16 has an exact binary form, so four of these steps add up to 0.25 with no rounding error.
constexpr float FRAME = 1.0f / 16;

class BounceAnimationTest : public timingtest::SceneTest {
protected:
    void SetUp() override {
        timingtest::SceneTest::SetUp();
        for (const char* name : {"hand", "arrow"}) {
            engine::Transform& t = object(name).transform();
            // Starts away from 1 on all three axes, so the tests can tell that the component
            // itself writes 1, z included.
            t.setLocalScale({2, 2, 2});
            targets.push_back(&t);
        }
        bounce = &object("bounce").addComponent<BounceAnimation>();
        for (auto* t : targets) bounce->bounceTransforms.emplace_back(t);
    }

    void expectScale(float s, const char* when) {
        for (auto* t : targets) EXPECT_EQ(t->localScale(), (engine::Vec3{s, s, 1})) << when;
    }

    std::vector<engine::Transform*> targets;
    BounceAnimation* bounce = nullptr;
};

TEST_F(BounceAnimationTest, PulsesUpToMaxScaleAndBackInHalfPulsesOf0_25Seconds) {
    bounce->play();
    expectScale(1, "play starts from 1");
    // Growing adds 0.1 over four frames, 0.025 each: index 3 is the top, index 7 is back at 1, and
    // index 8 belongs to the next pulse, which starts without another play().
    std::vector<float> expected{1.025f, 1.05f, 1.075f, 1.1f, 1.075f, 1.05f, 1.025f, 1, 1.025f};
    for (size_t k = 0; k < expected.size(); ++k) {
        scene.step(FRAME);
        for (auto* t : targets) {
            EXPECT_FLOAT_EQ(t->localScale().x, expected[k]) << "frame " << k;
            EXPECT_FLOAT_EQ(t->localScale().y, expected[k]) << "frame " << k;
            EXPECT_EQ(t->localScale().z, 1);
        }
        if (k == 3) expectScale(1.1f, "exactly the top when growing ends");
        if (k == 7) expectScale(1, "exactly 1 when shrinking ends");
    }
}

TEST_F(BounceAnimationTest, StopLeavesEveryObjectAtScaleOne) {
    bounce->play();
    // The first stop comes after 2 frames, while growing at 1.05, the second 5 frames after the
    // next play(), while shrinking at 1.075.
    for (int frames : {2, 5}) {
        for (int i = 0; i < frames; ++i) scene.step(FRAME);
        bounce->stop();
        expectScale(1, "stopped");
        EXPECT_FALSE(bounce->enabled());
        scene.step(FRAME);
        expectScale(1, "stays at 1 after the stop");
        bounce->play();
    }
}

TEST_F(BounceAnimationTest, PlaysFromCreationWhenAskedTo) {
    engine::GameObject& owner = object("auto");
    // Inactive while the component is filled in, so the target and the flag are in place before
    // the object is activated.
    owner.setActive(false);
    auto& autoBounce = owner.addComponent<BounceAnimation>();
    autoBounce.bounceTransforms.emplace_back(targets[0]);
    autoBounce.autobounceOnAwake = true;
    owner.setActive(true);
    scene.step(FRAME);
    EXPECT_FLOAT_EQ(targets[0]->localScale().x, 1.025f);
}

}  // namespace
}  // namespace popshot
