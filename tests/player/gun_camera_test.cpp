// Straightening the gun and re-centring the camera at the end of a stage.
#include <gtest/gtest.h>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "src/game/game.h"
#include "src/player/player.h"
#include "tests/player/player_level.h"
#include "tests/support/case_name.h"

namespace popshot::playertest {
namespace {

TEST(Straightening, FromYaw350TheGunTurnsThroughZeroTheShortWay) {
    testing::GameFixture game(options(stopLevel()));
    ASSERT_TRUE(reachStop(game));
    engine::Transform& gun = *player().gun;
    gun.setLocalEulerAngles({0, 350, 0});
    player().stightenTheGun();

    bool halfway = false;
    for (int frame = 0; frame < 36; ++frame) {
        game.frames(1);
        float yaw = Game::FixAngle(gun.localEulerAngles().y);
        ASSERT_GE(yaw, -10.01f) << "frame " << frame;
        ASSERT_LE(yaw, 0.01f) << "frame " << frame;
        // A gun that jumped from -10 straight to 0 would also stay inside the band. At least one
        // frame between -7 and -3 proves that it really turns.
        halfway |= yaw > -7 && yaw < -3;
    }
    EXPECT_TRUE(halfway);
    EXPECT_EQ(gun.localEulerAngles().y, 0);
    EXPECT_FALSE(player().getIsStraighteningTheGun());
    EXPECT_TRUE(player().getIsBusy());
}

TEST(CameraTracking, WithoutItsAimingHelperTheCameraAtAStopHoldsStill) {
    testing::GameFixture game(options(stopLevel()));
    ASSERT_TRUE(reachStop(game));
    game.frames(30);
    engine::Transform& camera = Game::instance->myCamera->transform();
    Game::instance->cameraHelper2->gameObject().destroy();
    // The destruction gets one frame to take effect before the pose is recorded, so the 30 frames
    // below run wholly without the helper.
    game.frames(1);
    engine::Vec3 position = camera.localPosition(), angles = camera.localEulerAngles();
    engine::LogCapture log;
    game.frames(30);
    EXPECT_EQ(camera.localPosition(), position);
    EXPECT_EQ(camera.localEulerAngles(), angles);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

struct CameraPose {
    const char* name;
    float x, yaw;
    bool restsAfterOneFrame;
};

class CameraRecentring : public ::testing::TestWithParam<CameraPose> {};

// 359.6 is 0.4 degrees short of a full turn, so it must count as near zero. The two far poses
// break one limit each, so neither limit can go unchecked.
INSTANTIATE_TEST_SUITE_P(Poses, CameraRecentring,
                         ::testing::Values(CameraPose{"WithinBoth", 0.4f, 0.4f, true},
                                           CameraPose{"WithinBothOnTheOtherSide", -0.45f, 359.6f, true},
                                           CameraPose{"TooFarAside", 0.6f, 0, false},
                                           CameraPose{"TurnedTooFar", 0, 1, false}),
                         test_support::CaseName());

TEST_P(CameraRecentring, SnapsToRestOnceWithinHalfAUnitAndHalfADegree) {
    const CameraPose& pose = GetParam();
    testing::GameFixture game(options(stopLevel()));
    ASSERT_TRUE(reachStop(game));
    engine::Transform& camera = Game::instance->myCamera->transform();
    camera.setLocalPosition({pose.x, 0, 0});
    camera.setLocalEulerAngles({0, pose.yaw, 0});
    player().stightenTheGun();

    game.frames(1);
    // The comparison is with exact zeros: a camera that only comes close to rest does not pass.
    bool atRest = camera.localPosition() == engine::Vec3{} && camera.localEulerAngles() == engine::Vec3{};
    EXPECT_EQ(atRest, pose.restsAfterOneFrame);
    EXPECT_EQ(player().getCenterCamera(), !pose.restsAfterOneFrame);

    game.frames(10);
    EXPECT_EQ(camera.localPosition(), engine::Vec3{});
    EXPECT_EQ(camera.localEulerAngles(), engine::Vec3{});
    EXPECT_FALSE(player().getCenterCamera());
}

}  // namespace
}  // namespace popshot::playertest
