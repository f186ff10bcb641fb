/*
 * Checks the matrices used for drawing against independent answers: known angles and clip planes,
 * the Transform methods, and the camera's own screen maths. The camera tests share a fixture that
 * builds a one-camera scene, and the parameterised ones run over several screen shapes. There a
 * point goes through the projection and view matrices of a built frame, is turned into pixels, and
 * must match what the camera says for the same screen size. That size is global state, so the
 * fixture puts it back after each test.
 */
#include "engine/render/matrix.h"
#include <cmath>
#include <gtest/gtest.h>
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "tests/support/case_name.h"

namespace engine {
namespace {

// The division by w turns clip space into the -1 to 1 range; without it the depth and edge checks
// on a perspective matrix would mean nothing.
Vec3 ndc(const Mat4& m, Vec3 p) {
    Vec4 c = m * Vec4{p.x, p.y, p.z, 1};
    return {c.x / c.w, c.y / c.w, c.z / c.w};
}

// The camera looks along +z: the near plane at z = 0.3 lands on -1 and the far plane at z = 100 on
// 1.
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
    // Mat4::view gets no scale, so the child's scale of 2 must not show in the result: distances
    // seen from the camera stay world distances.
    Mat4 view = Mat4::view(t.position(), t.rotation());
    Vec3 world{4, -2, 7};
    EXPECT_TRUE(approxEqual(view.transformPoint(world), t.inverseTransformDirection(world - t.position())));
}

// A camera framed as the game's: a tall view that narrows on wide screens.
class CameraView : public ::testing::Test {
protected:
    void SetUp() override {
        camera.fieldOfView = 36;
        camera.maxHorizontalFieldOfView = 46;
        camera.minFieldOfView = 27;
        camera.narrowingCentre = 0.61f;
        object.transform().setPosition({0, 4, -8});
        object.transform().setEulerAngles({20, 15, 0});
    }
    void TearDown() override { Screen::setSize(savedWidth, savedHeight); }

    // The view window is measured at distance 1, so half its height is the tangent of half the
    // angle: 0.325 gives 2 * atan(0.325), about 36 degrees.
    static float degrees(float tangent) { return 2 * std::atan(tangent) / mathf::DEG2RAD; }
    static bool near(Vec3 a, Vec3 b, float tolerance) { return distance(a, b) < tolerance; }

    // The members below depend on their order: the object lives in the scene and the camera on the
    // object.
    const int savedWidth = Screen::width(), savedHeight = Screen::height();
    Scene scene;
    GameObject& object = scene.createGameObject("camera");
    Camera& camera = object.addComponent<Camera>();
};

struct ScreenCase {
    const char* name;
    int width, height;
    float verticalDegrees, horizontalDegrees;
};

class CameraViews : public CameraView, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraViews, TheViewKeepsItsHeightOnTallScreensAndNarrowsOnWideOnes) {
    const ScreenCase& c = GetParam();
    Camera::Window v = camera.viewWindow(static_cast<float>(c.width) / static_cast<float>(c.height));
    EXPECT_NEAR(degrees(v.halfHeight), c.verticalDegrees, 0.05f);
    EXPECT_NEAR(degrees(v.right()), c.horizontalDegrees, 0.05f);
    EXPECT_FLOAT_EQ(v.left(), -v.right());
}

// What the GPU draws must land where the camera's own screen maths says, and
// a screen point's ray must lead back to that point.
TEST_P(CameraViews, ProjectionRaysAndScreenPointsAgree) {
    const ScreenCase& c = GetParam();
    // The camera's screen methods take no size and read the global one, which has to equal the
    // size given to buildScene() below.
    Screen::setSize(c.width, c.height);
    TextCache text;
    RenderFrame frame;
    FrameBuilder(text).buildScene(scene, c.width, c.height, frame);
    Mat4 vp = frame.view.projection * frame.view.view;
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    for (Vec3 world : {Vec3{0, 0, 5}, Vec3{3, 1, 10}, Vec3{-2, 2, 1}}) {
        Vec3 expected = camera.worldToScreenPoint(world);
        Vec3 d = ndc(vp, world);
        // From -1..1 to pixels: 0 is the middle, w / 2. The y line has no flip, as screen points
        // count upwards from the bottom.
        EXPECT_NEAR((d.x + 1) * 0.5f * w, expected.x, 0.02f);
        EXPECT_NEAR((d.y + 1) * 0.5f * h, expected.y, 0.02f);
        Ray ray = camera.screenPointToRay({expected.x, expected.y});
        EXPECT_TRUE(near(ray.direction, (world - ray.origin).normalized(), 1e-4f));
    }
}

// The height stays at 36 degrees until the width would pass 46. At 1500 x 1080 the width is held:
// tan(23) / 1.389 = 0.306, about 34 degrees high. At 1920 x 1080 that rule would give about 26.9,
// below the minimum, so the height stops at 27 and the width grows past 46 instead.
INSTANTIATE_TEST_SUITE_P(Screens, CameraViews,
                         ::testing::Values(ScreenCase{"Portrait540x960", 540, 960, 36, 20.67f},
                                           ScreenCase{"Portrait1080x2400", 1080, 2400, 36, 16.64f},
                                           ScreenCase{"Square", 1000, 1000, 36, 36},
                                           // Held to the widest view across...
                                           ScreenCase{"Landscape1500x1080", 1500, 1080, 33.97f, 46},
                                           // ...and to the narrowest view up and down.
                                           ScreenCase{"Landscape1920x1080", 1920, 1080, 27, 46.23f},
                                           ScreenCase{"Landscape2400x1080", 2400, 1080, 27, 56.16f}),
                         test_support::CaseName());

TEST_F(CameraView, TheNarrowingCentreSeesWhatItSawBefore) {
    Screen::setSize(1920, 1080);
    Vec2 centre{960, 0.61f * 1080};
    Ray narrowed = camera.screenPointToRay(centre);
    // A limit of 0 switches the narrowing off, which gives the wide view to compare with.
    camera.maxHorizontalFieldOfView = 0;
    Ray wide = camera.screenPointToRay(centre);
    EXPECT_TRUE(near(narrowed.direction, wide.direction, 1e-5f));
    Ray top = camera.screenPointToRay({960, 1080});
    camera.maxHorizontalFieldOfView = 46;
    // A cosine below 1 - 1e-4 means the two top rays are more than about 0.8 degrees apart, far
    // beyond rounding.
    EXPECT_LT(dot(camera.screenPointToRay({960, 1080}).direction, top.direction), 1 - 1e-4f) << "the top edge comes in";
}

TEST(Matrix, OrthographicCoversTheScreenRectangle) {
    Mat4 o = Mat4::orthographic(0, 540, 0, 960);
    EXPECT_TRUE(approxEqual(ndc(o, {0, 0, 0}), Vec3(-1, -1, 0)));
    EXPECT_TRUE(approxEqual(ndc(o, {540, 960, 0}), Vec3(1, 1, 0)));
}

}  // namespace
}  // namespace engine
