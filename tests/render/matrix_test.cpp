#include <gtest/gtest.h>
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/math/mathf.h"
#include "engine/render/matrix.h"

namespace engine {
namespace {

Vec3 ndc(const Mat4& m, Vec3 p) {
    Vec4 c = m * Vec4{p.x, p.y, p.z, 1};
    return {c.x / c.w, c.y / c.w, c.z / c.w};
}

TEST(Matrix, PerspectiveMapsTheClipPlanesToTheDepthRange) {
    Mat4 p = Mat4::perspective(60, 0.5f, 0.3f, 100);
    EXPECT_NEAR(ndc(p, {0, 0, 0.3f}).z, -1, 1e-5f);
    EXPECT_NEAR(ndc(p, {0, 0, 100}).z, 1, 1e-4f);
    // The top edge of a 60 degree view is at 30 degrees up.
    EXPECT_NEAR(ndc(p, {0, std::tan(30 * mathf::DEG2RAD) * 10, 10}).y, 1, 1e-5f);
}

TEST(Matrix, TrsThenViewMatchesTheTransforms) {
    Scene scene;
    auto& parent = scene.createGameObject("parent");
    auto& child = scene.createGameObject("child", &parent.transform());
    parent.transform().setPosition({1, 2, 3});
    parent.transform().setEulerAngles({10, 40, 5});
    child.transform().setLocalPosition({0.5f, -1, 2});
    child.transform().setLocalScale({2, 2, 2});
    const Transform& t = child.transform();
    Mat4 model = Mat4::trs(t.position(), t.rotation(), t.lossyScale());
    Vec3 local{0.3f, 0.1f, -0.2f};
    EXPECT_TRUE(approxEqual(model.transformPoint(local), t.transformPoint(local)));
    Mat4 view = Mat4::view(t.position(), t.rotation());
    Vec3 world{4, -2, 7};
    EXPECT_TRUE(approxEqual(view.transformPoint(world), t.inverseTransformDirection(world - t.position())));
}

// What the GPU draws must land where the camera's own screen maths says.
TEST(Matrix, ProjectionAgreesWithCameraScreenPoints) {
    Screen::setSize(540, 960);
    Scene scene;
    auto& object = scene.createGameObject("camera");
    auto& camera = object.addComponent<Camera>();
    object.transform().setPosition({0, 4, -8});
    object.transform().setEulerAngles({20, 15, 0});
    Mat4 vp = Mat4::perspective(camera.fieldOfView, 540.0f / 960.0f, camera.nearClip, camera.farClip) *
              Mat4::view(object.transform().position(), object.transform().rotation());
    for (Vec3 world : {Vec3{0, 0, 5}, Vec3{3, 1, 10}, Vec3{-2, 2, 1}}) {
        Vec3 expected = camera.worldToScreenPoint(world);
        Vec3 d = ndc(vp, world);
        EXPECT_NEAR((d.x + 1) * 0.5f * 540, expected.x, 0.01f);
        EXPECT_NEAR((d.y + 1) * 0.5f * 960, expected.y, 0.01f);
    }
}

TEST(Matrix, OrthographicCoversTheScreenRectangle) {
    Mat4 o = Mat4::orthographic(0, 540, 0, 960);
    EXPECT_TRUE(approxEqual(ndc(o, {0, 0, 0}), Vec3(-1, -1, 0)));
    EXPECT_TRUE(approxEqual(ndc(o, {540, 960, 0}), Vec3(1, 1, 0)));
}

}  // namespace
}  // namespace engine
