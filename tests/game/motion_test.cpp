// The two motion components of level scenery: the gliding MotionTween
// (ticked like the controller does, once per frame) and the spinning,
// bobbing, pulsing AnimationScript (run by the engine every frame).
#include <algorithm>
#include <gtest/gtest.h>
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "src/paths/animation_script.h"
#include "src/paths/motion_tween.h"

namespace popshot {
namespace {

using engine::Vec3;

class Motion : public ::testing::Test {
protected:
    // The engine's clock is shared by the whole program, so it is reset to keep the time of an
    // earlier test out of this one.
    void SetUp() override { engine::Time::reset(); }

    // The step of zero seconds lets the component take its start position without using up any of
    // its cycle. Position, offset and duration must be set before it. A duration of 1 is one way
    // only, so out and back takes two seconds.
    MotionTween& glider(Vec3 start, Vec3 offset) {
        engine::GameObject& object = scene.createGameObject("Glider");
        object.transform().setPosition(start);
        MotionTween& m = object.addComponent<MotionTween>();
        m.moveOffset = offset;
        m.duration = 1;
        // Its start is taken in the first frame.
        scene.step(0);
        return m;
    }
    // The scene step comes first because it sets the frame time that doUpdate then uses. The scene
    // does not move the glider by itself, hence the call by hand.
    void glide(MotionTween& m, int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            scene.step(dt);
            m.doUpdate();
        }
    }

    AnimationScript& animated() {
        engine::GameObject& object = scene.createGameObject("Scenery");
        AnimationScript& a = object.addComponent<AnimationScript>();
        a.isAnimated = true;
        return a;
    }
    void run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) scene.step(dt);
    }

    engine::Scene scene;
};

void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Half the duration gives half the offset, y = 1, because the easing is symmetric about its
// middle. After 60 frames the glider is at the full offset, and after 120 it is back at its start.
TEST_F(Motion, AGliderEasesOutToItsOffsetAndBack) {
    MotionTween& m = glider({1, 0, 3}, {0, 2, 0});
    glide(m, 30, 1.0f / 60);
    expectNear(m.transform().position(), {1, 1, 3}, 1e-3f);
    glide(m, 30, 1.0f / 60);
    expectNear(m.transform().position(), {1, 2, 3}, 1e-3f);
    glide(m, 60, 1.0f / 60);
    expectNear(m.transform().position(), {1, 0, 3}, 1e-3f);
}

// Three frames of 0.35 s reach 1.05 of a duration of 1, and the curve is read there without
// clamping. The way back then starts from the exact end point at time zero, dropping the extra
// 0.05: the next frame reads the curve at 0.35 and gives 2 - 0.546 = 1.454. The numbers fit the
// curve (1 - cos(pi * t)) / 2.
TEST_F(Motion, AGliderPastTheEndOfAHalfCycleUsesTheCurveThereAndTurnsBackFromTheEnd) {
    MotionTween& m = glider({0, 0, 0}, {0, 2, 0});
    glide(m, 3, 0.35f);
    // e(1.05) falls just short of the end.
    EXPECT_NEAR(m.transform().position().y, 2 * 0.99384f, 1e-3f);
    glide(m, 1, 0.35f);
    // e(0.35) = 0.27300 of the way back from the end point.
    EXPECT_NEAR(m.transform().position().y, 2 - 2 * 0.27300f, 1e-3f);
}

TEST_F(Motion, AnAnimationScriptTurnsAboutItsOwnAxes) {
    AnimationScript& a = animated();
    // The object is tipped over first so that its own up axis differs from the world's. A turn
    // about the world axis would carry `up` away, and the check below would notice.
    a.transform().setEulerAngles({0, 0, 90});
    a.isRotating = true;
    // The angle is per second and is multiplied by the speed: 90 * 2 = 180 degrees, which turns
    // forward from +z to -z.
    a.rotationAngle = {0, 90, 0};
    a.rotationSpeed = 2;
    Vec3 up = a.transform().up();
    run(60, 1.0f / 60);
    // A second at 180 degrees per second about its own up axis.
    expectNear(a.transform().up(), up, 1e-4f);
    expectNear(a.transform().forward(), {0, 0, -1}, 1e-3f);
}

struct FloatCase {
    float dt;
    float travel;  // of one phase
};

TEST_F(Motion, AnAnimationScriptSwingsEvenlyAboutItsStart) {
    for (FloatCase c : {FloatCase{1.0f / 60, 0.6f}, FloatCase{1.0f / 30, 0.3f}}) {
        SCOPED_TRACE(c.dt);
        AnimationScript& a = animated();
        a.isFloating = true;
        a.floatSpeed = 0.01f;
        a.floatRate = 1;
        // The half rounds to the nearest whole number. A quotient that comes out just under 60
        // would otherwise be cut to 59 frames.
        const int second = static_cast<int>(1 / c.dt + 0.5f);
        // A phase may last one frame more than its second.
        const float slack = 0.011f;
        run(second, c.dt);
        EXPECT_NEAR(a.transform().position().z, c.travel, slack);
        float nearest = 0, farthest = 0;
        // After the first phase the object is at one extreme and the other is two phases away, so
        // five more seconds are long enough to see both.
        for (int frame = 0; frame < 5 * second; ++frame) {
            run(1, c.dt);
            nearest = std::min(nearest, a.transform().position().z);
            farthest = std::max(farthest, a.transform().position().z);
        }
        EXPECT_NEAR(nearest, -c.travel, slack);
        EXPECT_NEAR(farthest, c.travel, slack);
    }
}

TEST_F(Motion, AnAnimationScriptPulsesBetweenItsScales) {
    AnimationScript& a = animated();
    a.isScaling = true;
    a.startScale = {1, 1, 1};
    a.endScale = {2, 2, 2};
    a.scaleSpeed = 6;
    a.scaleRate = 0.5f;
    // The fraction closed in one frame is 6 / 60 = 0.1, which takes the scale from 1 to 1.1.
    run(1, 1.0f / 60);
    // Each frame closes scaleSpeed * dt of the gap.
    expectNear(a.transform().localScale(), {1.1f, 1.1f, 1.1f}, 1e-4f);
    // With this the pulse has run 31 frames, just past its half second of growing, so the next
    // frame must make it smaller.
    run(30, 1.0f / 60);
    float grown = a.transform().localScale().x;
    run(1, 1.0f / 60);
    EXPECT_LT(a.transform().localScale().x, grown);

    AnimationScript& fast = animated();
    fast.isScaling = true;
    fast.endScale = {3, 3, 3};
    // 120 / 60 asks for twice the gap in one frame. The fraction is limited to 1, so the scale
    // lands on 3 instead of overshooting to 5.
    fast.scaleSpeed = 120;
    fast.scaleRate = 10;
    run(1, 1.0f / 60);
    expectNear(fast.transform().localScale(), {3, 3, 3}, 1e-6f);
}

TEST_F(Motion, AnAnimationScriptThatIsNotAnimatedStaysStill) {
    AnimationScript& a = animated();
    a.isAnimated = false;
    // All three effects are switched on with speeds that would show within half a second, so only
    // isAnimated can be what holds the object still.
    a.isRotating = a.isFloating = a.isScaling = true;
    a.rotationAngle = {0, 90, 0};
    a.rotationSpeed = 1;
    a.floatSpeed = 0.1f;
    a.floatRate = 1;
    a.endScale = {2, 2, 2};
    a.scaleSpeed = 1;
    a.scaleRate = 1;
    run(30, 1.0f / 60);
    EXPECT_EQ(a.transform().position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(a.transform().localScale(), (Vec3{1, 1, 1}));
    expectNear(a.transform().forward(), {0, 0, 1}, 1e-6f);
}

}  // namespace
}  // namespace popshot
