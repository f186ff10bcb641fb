// The camera shake on its own, with physics steps of 0.02 s (one per frame).
#include "src/effects/camera_shake.h"
#include <gtest/gtest.h>
#include "tests/timing/scene_fixture.h"

namespace popshot {
namespace {

constexpr float STEP = 0.02f;
// Three different values, none of them 0, so that a camera put back at the origin or with its axes
// mixed up would not pass for restored.
const engine::Vec3 REST{1, 2, 3};

class CameraShakeTest : public timingtest::SceneTest {
protected:
    void SetUp() override {
        timingtest::SceneTest::SetUp();
        camera = &object("camera").transform();
        camera->setLocalPosition(REST);
        shake = &object("shake").addComponent<CameraShake>();
        shake->camTransform = camera;
        // Enabling is what starts a shake, so it stays off until a test asks for one.
        shake->setEnabled(false);
    }

    // Steps until the shake has switched itself off; the number of steps
    // that left the camera away from its rest position.
    int displacedSteps() {
        int displaced = 0;
        // The bound of 50 turns a shake that never ends into a failed check below instead of an
        // endless loop.
        for (int i = 0; i < 50 && shake->enabled(); ++i) {
            scene.step(STEP);
            // The restoring step is not counted: a return of 8 means that 9 steps were run.
            if (!engine::approxEqual(camera->localPosition(), REST)) ++displaced;
            EXPECT_LE(engine::distance(camera->localPosition(), REST), 0.3f + 1e-5f);
        }
        EXPECT_FALSE(shake->enabled());
        EXPECT_EQ(camera->localPosition(), REST) << "the step without time left restores the camera";
        return displaced;
    }

    engine::Transform* camera = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, OneShakeDisplacesOnEightStepsAndRestoresOnTheNinth) {
    shake->setEnabled(true);
    EXPECT_EQ(displacedSteps(), 8);
    scene.step(STEP);
    EXPECT_EQ(camera->localPosition(), REST) << "a finished shake stays still";
}

TEST_F(CameraShakeTest, EnablingARunningShakeDoesNotLengthenIt) {
    shake->setEnabled(true);
    scene.step(STEP);
    scene.step(STEP);
    shake->setEnabled(true);
    // Two steps are gone and six remain; a shake that started over would give 8 + 2 = 10.
    EXPECT_EQ(displacedSteps() + 2, 8);
}

TEST_F(CameraShakeTest, ADecreaseFactorOfTwoHalvesTheShake) {
    shake->setDecreaseFactor(2);
    shake->setEnabled(true);
    EXPECT_EQ(displacedSteps(), 4);
}

TEST_F(CameraShakeTest, EachShakeRestsWhereTheCameraWasWhenItWasEnabled) {
    shake->setEnabled(true);
    displacedSteps();
    camera->setLocalPosition({5, 5, 5});
    shake->setEnabled(true);
    // displacedSteps() compares with REST and does not fit here; 20 steps outlast the nine of one
    // shake.
    for (int i = 0; i < 20; ++i) scene.step(STEP);
    EXPECT_FALSE(shake->enabled());
    EXPECT_EQ(camera->localPosition(), (engine::Vec3{5, 5, 5}));
}

}  // namespace
}  // namespace popshot
