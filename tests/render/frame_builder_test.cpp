/*
 * Checks how FrameBuilder turns a scene into a RenderFrame, without drawing anything. The tests
 * place objects before a camera at z = -10 that looks along +z, build a frame for a 540 x 960
 * screen and read its lists of batches. What matters is which list a mesh lands in, which meshes
 * share a batch, and in what order they come. An object straight ahead at world z is z + 10 units
 * from the camera, and many expected numbers rest on that.
 */
#include "engine/render/frame_builder.h"
#include <algorithm>
#include <gtest/gtest.h>
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/world_text.h"

namespace engine {
namespace {

// The colour travels with each instance and does not split batches; the texture does. With no
// texture given, meshes of different colours can therefore share one draw.
MaterialPtr material(const std::string& name, Color color, TexturePtr texture = nullptr) {
    return std::make_shared<Material>(Material{name, color, std::move(texture), false});
}

TexturePtr texture(const std::string& name) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = t->height = 2;
    t->rgba.assign(16, 255);
    return t;
}

class FrameBuilderTest : public ::testing::Test {
protected:
    // One test calls this again after clearing the scene, so it has to restore all that the tests
    // expect to find there, above all the camera.
    void SetUp() override {
        Time::reset();
        auto& cam = scene.createGameObject("camera");
        cam.addComponent<Camera>();
        cam.transform().setPosition({0, 0, -10});
    }

    // The first material is the body, a second one becomes a decal, and the list may be empty. The
    // renderer is returned so that a test can still scale the object before building.
    MeshRenderer& ball(Vec3 position, std::vector<MaterialPtr> materials, MeshShape shape = MeshShape::Sphere) {
        auto& go = scene.createGameObject("ball");
        go.transform().setPosition(position);
        auto& r = go.addComponent<MeshRenderer>();
        r.mesh = shape;
        r.sharedMaterials = std::move(materials);
        return r;
    }
    RenderFrame build() {
        RenderFrame frame;
        builder.buildScene(scene, 540, 960, frame);
        return frame;
    }

    Scene scene;
    TextCache text;
    FrameBuilder builder{text};
    MaterialPtr red = material("Red", {1, 0, 0, 1}), blue = material("Blue", {0, 0, 1, 1});
    MaterialPtr green = material("Green", {0, 1, 0, 1}), yellow = material("Yellow", {1, 1, 0, 1});
};

TEST_F(FrameBuilderTest, WithoutACameraNothingIsGathered) {
    scene.find("camera")->setActive(false);
    ball({0, 0, 0}, {red});
    RenderFrame frame = build();
    EXPECT_FALSE(frame.hasCamera);
    EXPECT_EQ(frame.batchCount(), 0);
}

// The sky shades from skyTop at the top of the screen to the background at
// the horizon, which a level camera sees across the middle of the screen and
// a camera looking down sees higher up; below the horizon the screen's clear
// colour is the background, so the sky stops there. Without skyTop there is
// no sky.
struct SkyCase {
    const char* name;
    float pitch;
    float horizonAtLeast, horizonAtMost;  // pixels from the bottom of 960
};

class FrameBuilderSky : public FrameBuilderTest, public ::testing::WithParamInterface<SkyCase> {};

TEST_P(FrameBuilderSky, ShadesFromTheTopToTheHorizon) {
    Camera* camera = scene.find("camera")->getComponent<Camera>();
    camera->background = {0.8f, 0.9f, 1, 1};
    camera->skyTop = {0.2f, 0.4f, 0.9f, 1};
    camera->transform().setEulerAngles({GetParam().pitch, 0, 0});
    RenderFrame frame = build();
    ASSERT_EQ(frame.sky.size(), 1u);
    const auto& v = frame.sky[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].position.y, 960);
    EXPECT_EQ(v[0].color, camera->skyTop);
    EXPECT_EQ(v[2].color, camera->background);
    EXPECT_EQ(v[3].color, camera->background);
    EXPECT_GE(v[2].position.y, GetParam().horizonAtLeast);
    EXPECT_LE(v[2].position.y, GetParam().horizonAtMost);
    EXPECT_FLOAT_EQ(v[3].position.y, v[2].position.y);
    EXPECT_FLOAT_EQ(v[3].position.x, 540);
    EXPECT_EQ(frame.batchCount(), 1) << "one draw call";

    // Zero alpha is how a camera says that it has no skyTop.
    camera->skyTop.a = 0;
    EXPECT_TRUE(build().sky.empty());
}

// The view is 60 degrees high, so the horizon lies at 480 + 480 * tan(pitch) / tan(30). Level
// gives 480; 15 degrees gives 480 + 223 = 703, just inside the bounds. Straight down the horizon
// is off the screen and is held at the top edge, where the sky quad has no height but is still
// emitted.
INSTANTIATE_TEST_SUITE_P(Pitches, FrameBuilderSky,
                         ::testing::Values(SkyCase{"Level", 0, 479.5f, 480.5f}, SkyCase{"LookingDown", 15, 700, 800},
                                           SkyCase{"StraightDown", 90, 960, 960}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameBuilderTest, UntexturedBallsOfAllColoursShareOneInstancedBatch) {
    const MaterialPtr colours[] = {red, blue, green, yellow};
    // A grid of 20 by 15, from -2.85 to 2.85 across and -2.1 to 2.1 up, which fits the view 15
    // units ahead, so no ball is left out. The colours take turns, 75 balls each.
    for (int i = 0; i < 300; ++i)
        ball({(static_cast<float>(i % 20) - 9.5f) * 0.3f, (static_cast<float>(i / 20) - 7) * 0.3f, 5},
             {colours[i % 4]});
    RenderFrame frame = build();
    ASSERT_EQ(frame.opaque.size(), 1u);
    EXPECT_EQ(frame.opaque[0].instances.size(), 300u);
    for (const MaterialPtr& colour : colours)
        EXPECT_EQ(std::count_if(frame.opaque[0].instances.begin(), frame.opaque[0].instances.end(),
                                [&](const MeshInstance& i) { return i.color == colour->color; }),
                  75);
    EXPECT_EQ(frame.batchCount(), 1);
}

TEST_F(FrameBuilderTest, BatchesSplitByMeshAndTexture) {
    TexturePtr wood = texture("wood");
    ball({0, 0, 0}, {red});
    ball({1, 0, 0}, {red}, MeshShape::Box);
    ball({2, 0, 0}, {material("Crate", Color::white(), wood)}, MeshShape::Box);
    ball({3, 0, 0}, {material("Crate2", {0.5f, 0.5f, 0.5f, 1}, wood)}, MeshShape::Box);
    RenderFrame frame = build();
    // The red sphere, the red box and the wooden boxes: the two crates share a batch although
    // their materials and colours differ, since mesh and texture are the same.
    ASSERT_EQ(frame.opaque.size(), 3u);
    size_t crates = 0;
    for (const auto& b : frame.opaque)
        if (b.texture == wood) crates = b.instances.size();
    EXPECT_EQ(crates, 2u);
}

TEST_F(FrameBuilderTest, InstancesCarryTheWorldTransform) {
    auto& r = ball({1, 2, 3}, {red});
    r.transform().setLocalScale({2, 2, 2});
    RenderFrame frame = build();
    const Mat4& m = frame.opaque.at(0).instances.at(0).model;
    // The point 0.5 to the right is doubled to 1 by the scale and then moved by (1, 2, 3), giving
    // (2, 2, 3).
    EXPECT_TRUE(approxEqual(m.transformPoint({0.5f, 0, 0}), Vec3(2, 2, 3)));
}

// Nearest first, so the depth test turns away what is hidden before it is
// shaded: batches start at their nearest instance, each batch's instances
// go nearest first, and meshes at one distance keep the scene's order.
TEST_F(FrameBuilderTest, OpaqueMeshesAreDrawnFrontToBack) {
    ball({0, 0, 12}, {red});
    ball({0, 0, 30}, {red}, MeshShape::Box);  // a far ground piece
    ball({1, 0, 4}, {blue});
    ball({0, 0, 2}, {red}, MeshShape::Box);
    ball({-1, 0, 4}, {green});  // as far as the blue one, added after it
    ball({0, 0, 8}, {yellow});
    RenderFrame frame = build();
    ASSERT_EQ(frame.opaque.size(), 2u);
    // The boxes go first because their nearest stands at z = 2, before the nearest spheres at z =
    // 4, even though the other box at z = 30 is behind all the spheres.
    EXPECT_EQ(frame.opaque[0].shape, MeshShape::Box);
    ASSERT_EQ(frame.opaque[0].instances.size(), 2u);
    EXPECT_FLOAT_EQ(frame.opaque[0].instances[0].model.at(2, 3), 2);
    EXPECT_FLOAT_EQ(frame.opaque[0].instances[1].model.at(2, 3), 30);
    std::vector<Color> spheres;
    for (const MeshInstance& i : frame.opaque[1].instances) spheres.push_back(i.color);
    EXPECT_EQ(spheres, (std::vector<Color>{blue->color, green->color, yellow->color, red->color}));
}

// The ground, wide for its distance, would be drawn in the batch of the
// nearest crate and shaded under every ball standing on it: it is drawn on
// its own, at its own place.
TEST_F(FrameBuilderTest, AMeshWideForItsDistanceIsDrawnOnItsOwnInItsPlace) {
    ball({0, -1, 3}, {red}, MeshShape::Box);
    ball({0, -1, 40}, {red}, MeshShape::Box).transform().setLocalScale({160, 1, 260});
    ball({0, 0, 8}, {blue});
    ball({1, -1, 12}, {red}, MeshShape::Box);
    RenderFrame frame = build();
    // The crates start at z = 3, the sphere is at z = 8 and the ground's centre at z = 40, hence
    // this order. Batched by mesh and texture alone, the boxes would make one batch and the total
    // would be two.
    ASSERT_EQ(frame.opaque.size(), 3u);
    EXPECT_EQ(frame.opaque[0].shape, MeshShape::Box);
    EXPECT_EQ(frame.opaque[0].instances.size(), 2u) << "the two crates";
    EXPECT_EQ(frame.opaque[1].shape, MeshShape::Sphere);
    EXPECT_EQ(frame.opaque[2].shape, MeshShape::Box);
    ASSERT_EQ(frame.opaque[2].instances.size(), 1u);
    EXPECT_FLOAT_EQ(frame.opaque[2].instances[0].model.at(2, 3), 40);
}

// A mesh is left out only when its bounding ball is wholly outside the view
// (60 degrees high on a 540 x 960 screen, 0.3 to 1000 ahead).
struct ViewCase {
    const char* name;
    MeshShape shape;
    Vec3 position;
    float scale;
    bool kept;
};

class FrameBuilderView : public FrameBuilderTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(FrameBuilderView, LeavesOutWhatLiesWhollyOutside) {
    const ViewCase& c = GetParam();
    auto& r = ball(c.position, {red}, c.shape);
    r.transform().setLocalScale({c.scale, c.scale, c.scale});
    auto fading = material("Fading", {1, 0, 0, 0.5f});
    ball(c.position, {fading}, c.shape).transform().setLocalScale({c.scale, c.scale, c.scale});
    RenderFrame frame = build();
    EXPECT_EQ(frame.opaque.size(), c.kept ? 1u : 0u);
    EXPECT_EQ(frame.transparent.size(), c.kept ? 1u : 0u);
}

// At 10 units ahead, a centre at height y is y * cos(30) - 10 * sin(30) outside the top plane. For
// y = 6.2 that is 0.37, less than the ball's radius of 0.5, so it is kept; for 6.5 it is 0.63 and
// for 7 it is 1.06, so those balls go. The capsule at 6.5 stays because its bounding ball is
// larger. The wide box has its centre outside the view, yet its bounding ball reaches in.
INSTANTIATE_TEST_SUITE_P(
    Places, FrameBuilderView,
    ::testing::Values(ViewCase{"Ahead", MeshShape::Sphere, {0, 0, 0}, 1, true},
                      ViewCase{"Behind", MeshShape::Sphere, {0, 0, -12}, 1, false},
                      ViewCase{"FarToTheSide", MeshShape::Sphere, {30, 0, 0}, 1, false},
                      ViewCase{"JustPastTheTopEdgeButReachingIn", MeshShape::Sphere, {0, 6.2f, 0}, 1, true},
                      ViewCase{"WhollyPastTheTopEdge", MeshShape::Sphere, {0, 7, 0}, 1, false},
                      ViewCase{"BeyondTheFarPlane", MeshShape::Sphere, {0, 0, 1200}, 1, false},
                      ViewCase{"AWideBoxCentredAside", MeshShape::Box, {60, -2, 0}, 100, true},
                      ViewCase{"ACapsuleReachingFartherThanABall", MeshShape::Capsule, {0, 6.5f, 0}, 1, true},
                      ViewCase{"ABallAsFarOut", MeshShape::Sphere, {0, 6.5f, 0}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameBuilderTest, FadingAndInvisibleBallsLeaveTheOpaquePass) {
    ball({0, 0, 0}, {material("Fading", {1, 0, 0, 0.5f})});
    ball({1, 0, 0}, {material("Gone", {1, 0, 0, 0})});
    auto glass = material("Glass", Color::white());
    glass->transparent = true;
    ball({2, 0, 0}, {glass});
    RenderFrame frame = build();
    EXPECT_TRUE(frame.opaque.empty());
    ASSERT_EQ(frame.transparent.size(), 1u);
    // The fading ball counts by its alpha, the glass one by its flag in spite of full alpha. The
    // ball with alpha 0 is in neither pass.
    EXPECT_EQ(frame.transparent[0].instances.size(), 2u);
}

TEST_F(FrameBuilderTest, TransparentBallsAreSortedBackToFront) {
    auto fading = material("Fading", {1, 0, 0, 0.5f});
    ball({0, 0, 5}, {fading});
    ball({0, 0, 20}, {fading}, MeshShape::Box);
    ball({0, 0, 10}, {fading});
    RenderFrame frame = build();
    // The far box comes first; the two spheres then share a draw, farther first.
    ASSERT_EQ(frame.transparent.size(), 2u);
    // Blending needs what lies behind to be drawn first, the reverse of the opaque order.
    EXPECT_EQ(frame.transparent[0].shape, MeshShape::Box);
    ASSERT_EQ(frame.transparent[1].instances.size(), 2u);
    EXPECT_FLOAT_EQ(frame.transparent[1].instances[0].model.at(2, 3), 10);
    EXPECT_FLOAT_EQ(frame.transparent[1].instances[1].model.at(2, 3), 5);
}

TEST_F(FrameBuilderTest, ASecondMaterialIsADecalFadedWithTheFirst) {
    TexturePtr face = texture("happy");
    auto faceMaterial = material("Face", Color::white(), face);
    ball({0, 0, 0}, {red, faceMaterial});
    RenderFrame frame = build();
    ASSERT_EQ(frame.decals.size(), 1u);
    EXPECT_TRUE(frame.decals[0].decal);
    EXPECT_EQ(frame.decals[0].texture, face);

    auto fading = material("Red", {1, 0, 0, 0.25f});
    ball({0, 0, 30}, {fading, faceMaterial});
    frame = build();
    // Just the fading ball's body and face, as the first ball stays in the opaque and decal lists.
    // The face follows its body here so that it blends over it, and its alpha is 1 * 0.25.
    ASSERT_EQ(frame.transparent.size(), 2u);
    EXPECT_FALSE(frame.transparent[0].decal);
    EXPECT_TRUE(frame.transparent[1].decal);
    EXPECT_FLOAT_EQ(frame.transparent[1].instances[0].color.a, 0.25f);
}

// The camera 10 units behind the origin, 60 degrees of view on 960 pixels:
// a ball of diameter 1 is about 415 / distance pixels in radius.
TEST_F(FrameBuilderTest, BallsSmallOnScreenTakeTheCoarserSphereAndTheirFacesFollow) {
    struct Case {
        const char* what;
        float z, scale;
        MeshShape shape;
        bool small;
    };
    // The pixel sizes come from 480 / tan(30) = 831 pixels per unit at distance 1, times the
    // radius 0.5. The change to the coarser sphere therefore lies somewhere between 10 and 14
    // pixels; distance alone does not decide it, and the capsule is exempt.
    const Case cases[] = {
        {"near ball, 42 px", 0, 1, MeshShape::Sphere, false},
        {"ball at 30, 14 px", 20, 1, MeshShape::Sphere, false},
        {"ball at 40, 10 px", 30, 1, MeshShape::Sphere, true},
        {"far ball, 8 px", 40, 1, MeshShape::Sphere, true},
        {"far ball three times as big, 25 px", 40, 3, MeshShape::Sphere, false},
        {"far capsule", 40, 1, MeshShape::Capsule, false},
    };
    auto face = material("Face", Color::white(), texture("happy"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene.clear();
        SetUp();
        ball({0, 0, c.z}, {red, face}, c.shape).transform().setLocalScale({c.scale, c.scale, c.scale});
        RenderFrame frame = build();
        ASSERT_EQ(frame.opaque.size(), 1u);
        ASSERT_EQ(frame.decals.size(), 1u);
        EXPECT_EQ(frame.opaque[0].smallSphere, c.small);
        // A face on a finer or coarser sphere than its body would not lie on the same surface, so
        // both must choose alike.
        EXPECT_EQ(frame.decals[0].smallSphere, c.small);
    }

    scene.clear();
    SetUp();
    ball({0, 0, 0}, {red});
    ball({1, 0, 40}, {red});
    ball({-1, 0, 40}, {blue});
    RenderFrame frame = build();
    // The level of detail splits a batch where colour does not: the near red ball is alone, the
    // far red and blue ones share.
    ASSERT_EQ(frame.opaque.size(), 2u);
    EXPECT_FALSE(frame.opaque[0].smallSphere);
    EXPECT_EQ(frame.opaque[0].instances.size(), 1u);
    EXPECT_TRUE(frame.opaque[1].smallSphere);
    EXPECT_EQ(frame.opaque[1].instances.size(), 2u);
}

TEST_F(FrameBuilderTest, AMissingMaterialShowsMagenta) {
    ball({0, 0, 0}, {});
    EXPECT_EQ(build().opaque.at(0).instances.at(0).color, Color::magenta());
}

// Marks the origin with a quad facing the camera, and notes what it was given.
struct MarkingOverlay : SceneOverlay {
    void addSprites(const Scene& s, const SceneView& v, SpriteBatcher& out) override {
        seen = &s;
        cameraAt = v.cameraPosition;
        out.addQuad(mark, {0, 0, 0}, v.cameraRight * 0.5f, v.cameraUp * 0.5f, {}, Color::white());
    }
    TexturePtr mark = texture("mark");
    const Scene* seen = nullptr;
    Vec3 cameraAt;
};

TEST_F(FrameBuilderTest, TheSceneOverlayAddsItsSpritesSeenFromTheMainCamera) {
    ball({0, 0, 0}, {red});
    EXPECT_TRUE(build().overlay.empty());

    MarkingOverlay overlay;
    RenderFrame frame;
    builder.buildScene(scene, 540, 960, frame, &overlay);
    EXPECT_EQ(overlay.seen, &scene);
    EXPECT_EQ(overlay.cameraAt, (Vec3{0, 0, -10}));
    ASSERT_EQ(frame.overlay.size(), 1u);
    EXPECT_EQ(frame.overlay[0].texture, overlay.mark);
    EXPECT_EQ(frame.overlay[0].vertices.size(), 4u);
    EXPECT_EQ(frame.batchCount(), 2);  // the ball's and the mark's

    scene.find("camera")->setActive(false);
    overlay.seen = nullptr;
    // The frame still holds the mark from the build above, so the builder has to empty the list as
    // well as skip the overlay.
    builder.buildScene(scene, 540, 960, frame, &overlay);
    EXPECT_EQ(overlay.seen, nullptr) << "nothing is seen without a camera";
    EXPECT_TRUE(frame.overlay.empty());
}

TEST_F(FrameBuilderTest, ParticlesBecomeCameraFacingQuads) {
    auto& go = scene.createGameObject("burst");
    auto& ps = go.addComponent<ParticleSystem>();
    ps.count = 10;
    ps.play();
    RenderFrame frame = build();
    ASSERT_EQ(frame.effects.size(), 1u);
    // 10 particles with 4 corners and 2 triangles each: 40 vertices and 60 indices.
    EXPECT_EQ(frame.effects[0].vertices.size(), 40u);
    EXPECT_EQ(frame.effects[0].indices.size(), 60u);
    // Quads facing a camera that looks along z are flat in z, and no step has moved the particles
    // since play().
    for (const auto& v : frame.effects[0].vertices) EXPECT_NEAR(v.position.z, 0, 1e-5f);
}

TEST_F(FrameBuilderTest, SpritesAreSizedByTheirPixelsAndTurnWithTheirObject) {
    auto& go = scene.createGameObject("sign");
    go.transform().setEulerAngles({0, 90, 0});
    auto& s = go.addComponent<SpriteRenderer>();
    auto sheet = texture("sheet");
    sheet->width = 200;
    sheet->height = 100;
    sheet->rgba.assign(200 * 100 * 4, 255);
    // The rect starts at pixel (100, 50) and is 100 x 50 large, so with 100 pixels to a unit the
    // quad is 1 x 0.5 units and its texture coordinates run from 0.5 to 1 both ways.
    s.sprite = std::make_shared<Sprite>(Sprite{"sign", sheet, {100, 50, 100, 50}, {}});
    RenderFrame frame = build();
    ASSERT_EQ(frame.effects.size(), 1u);
    const auto& v = frame.effects[0].vertices;
    // 100 pixels wide along the object's right, which now points along -z.
    EXPECT_TRUE(approxEqual(v[1].position - v[0].position, Vec3(0, 0, -1)));
    EXPECT_TRUE(approxEqual(v[2].position - v[1].position, Vec3(0, 0.5f, 0)));
    // The upper-right quarter of the sheet.
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(v[0].uv.y, 0.5f);
    EXPECT_FLOAT_EQ(v[2].uv.x, 1);
    EXPECT_FLOAT_EQ(v[2].uv.y, 1);
}

TEST_F(FrameBuilderTest, WorldTextIsSizedInWorldUnits) {
    auto& go = scene.createGameObject("label");
    auto& label = go.addComponent<WorldText>();
    label.text = "+10";
    label.size = 1;
    RenderFrame frame = build();
    ASSERT_EQ(frame.effects.size(), 1u);
    const auto& v = frame.effects[0].vertices;
    // Vertices 1 and 2 are the lower and upper corner of one side. The bounds leave room around 1
    // because the quad's height depends on the font as well as on size.
    float height = v[2].position.y - v[1].position.y;
    EXPECT_GT(height, 0.8f);
    EXPECT_LT(height, 1.3f);
    EXPECT_GT(v[1].position.x - v[0].position.x, 0);
}

TEST_F(FrameBuilderTest, AWorldTextsEstimatedExtentHoldsItsDrawnQuadSnugly) {
    auto& go = scene.createGameObject("label");
    auto& label = go.addComponent<WorldText>();
    // The quad then lies along the object's own axes, here x and y of the world, so differences of
    // its corners give width and height directly.
    label.faceCamera = false;
    for (const char* text : {"+1", "+7", "+10", "+48", "+100", "+2025"})
        for (float size : {0.5f, 1.3f}) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(size));
            label.text = text;
            label.size = size;
            RenderFrame frame = build();
            ASSERT_EQ(frame.effects.size(), 1u);
            const auto& v = frame.effects[0].vertices;
            // Halved, because halfExtent() measures from the centre. A drawn half width of 1 would
            // allow an estimate from 1 up to just under 1.25.
            Vec2 drawn{0.5f * (v[1].position.x - v[0].position.x), 0.5f * (v[2].position.y - v[1].position.y)};
            Vec2 estimate = label.halfExtent();
            EXPECT_GE(estimate.x, drawn.x);
            EXPECT_GE(estimate.y, drawn.y);
            // Loose enough to keep labels apart, tight enough not to push
            // labels together that stand clear of each other.
            EXPECT_LT(estimate.x, 1.25f * drawn.x);
            EXPECT_LT(estimate.y, 1.15f * drawn.y);
        }
}

}  // namespace
}  // namespace engine
