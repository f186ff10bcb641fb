// Draws real frames with Mesa under a display (tools/test.sh runs the suite
// under xvfb-run); skipped where no display or OpenGL 3.3 can be had.
#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/gl_api.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/gl_shader.h"
#include "engine/render/light.h"
#include "engine/render/screenshot.h"
#include "engine/render/world_text.h"
#include "engine/serial/png_texture.h"
#include "engine/window/window.h"

namespace engine {
namespace {

struct Rgb {
    int r, g, b;
};

class GlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        try {
            window = std::make_unique<Window>(WindowOptions{"test", windowWidth, windowHeight, false, true, false});
        } catch (const std::exception& e) {
            GTEST_SKIP() << "No display with OpenGL 3.3 here: " << e.what();
        }
        renderer = std::make_unique<GlRenderer>();
    }
    void TearDown() override {
        scene.clear();
        renderer.reset();
        window.reset();
    }

    MeshRenderer& add(const std::string& name, MeshShape shape, Vec3 position, Color color, float scale = 1) {
        auto& go = scene.createGameObject(name);
        go.transform().setPosition(position);
        go.transform().setLocalScale({scale, scale, scale});
        auto& r = go.addComponent<MeshRenderer>();
        r.mesh = shape;
        // Each object gets its own material, so a test can fade or recolour one without touching
        // the rest.
        r.setSharedMaterial(std::make_shared<Material>(Material{name, color, nullptr, false}));
        return r;
    }
    // Puts a red ball in the middle, with a smaller green one, a box and a chequered quad around
    // it, seen from z = -6. The tests rely on this layout for pixel positions and draw counts, so
    // a further object can shift their numbers.
    void buildScene() {
        auto& cam = scene.createGameObject("camera");
        cam.addComponent<Camera>().background = {0.2f, 0.3f, 0.8f, 1};
        cam.transform().setPosition({0, 0, -6});
        auto& sun = scene.createGameObject("sun");
        sun.addComponent<DirectionalLight>();
        sun.transform().setEulerAngles({40, 20, 0});
        add("Red", MeshShape::Sphere, {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1}, 2);
        add("Green", MeshShape::Sphere, {-2, 1.5f, 0}, {0.1f, 0.8f, 0.2f, 1});
        add("Yellow", MeshShape::Box, {2, -1.5f, 0}, {0.9f, 0.9f, 0.1f, 1});
        auto& quad = add("Checker", MeshShape::Quad, {-1.8f, -2.5f, 0}, Color::white(), 1);
        auto checker = std::make_shared<Texture>();
        checker->width = checker->height = 2;
        checker->rgba = {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255};
        quad.sharedMaterial()->mainTexture = checker;
    }
    // One frame into the back buffer, read back through a screenshot file.
    TexturePtr frame() {
        renderer->render(scene);
        // Named per process: CTest runs these tests side by side.
        auto path =
            (std::filesystem::temp_directory_path() / ("popshot_gl_render_test_" + std::to_string(getpid()) + ".png"))
                .string();
        // Read back before the swap, because afterwards the content of the back buffer is
        // undefined.
        EXPECT_TRUE(saveScreenshot(path));
        window->swap();
        std::ifstream in(path, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::filesystem::remove(path);
        std::string problem;
        TexturePtr shot = serial::decodePng(bytes, "shot", problem);
        EXPECT_TRUE(shot) << problem;
        return shot;
    }
    // Picks a pixel by fractions of the picture, from (0, 0) at the lower left to (1, 1) at the
    // upper right: 0.5 across 270 pixels gives int(0.5 * 269) = 134. Rows are stored bottom first.
    // The result is a copy, so the texture may be a temporary.
    static Rgb at(const Texture& t, float fx, float fy) {
        int x = static_cast<int>(fx * (t.width - 1)), y = static_cast<int>(fy * (t.height - 1));
        const uint8_t* p = &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    int windowWidth = 270, windowHeight = 480;
    Scene scene;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
};

// Supplies two items directly in pixels, without canvases: an orange bar over the lowest 40 rows
// and a text in the top 40.
struct FixedUi : UiSource {
    void collectUi(UiDrawList& out) override {
        out.items.push_back(UiImageDraw{{0, 0, 270, 40}, nullptr, {1, 0.5f, 0, 1}});
        out.items.push_back(UiTextDraw{{0, 440, 270, 40}, "Level 1", 28});
    }
};

TEST_F(GlRenderTest, ASmallSceneComesOutLitTexturedAndWithItsUi) {
    buildScene();
    FixedUi ui;
    renderer->setUiSource(&ui);
    TexturePtr shot = frame();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, window->drawableWidth());

    Rgb centre = at(*shot, 0.5f, 0.5f);
    EXPECT_GT(centre.r, 120);
    EXPECT_LT(centre.g, 60);
    EXPECT_LT(centre.b, 60);
    // No object covers this spot, so the camera's background shows: 0.2 * 255 = 51 and 0.8 * 255 =
    // 204.
    Rgb corner = at(*shot, 0.98f, 0.7f);  // sky
    EXPECT_NEAR(corner.r, 51, 2);
    EXPECT_NEAR(corner.b, 204, 2);
    Rgb bar = at(*shot, 0.5f, 0.02f);  // the UI image over the bottom
    EXPECT_EQ(bar.r, 255);
    EXPECT_NEAR(bar.g, 128, 2);
    EXPECT_EQ(bar.b, 0);

    std::set<int> colours;
    bool whiteText = false;
    for (int y = 0; y < shot->height; ++y)
        for (int x = 0; x < shot->width; ++x) {
            const uint8_t* p = &shot->rgba[(static_cast<size_t>(y) * shot->width + x) * 4];
            // Cuts each channel to eight levels and packs the three into one number. Flat colours
            // would give just a handful of values, so more than 12 is a sign of shading.
            colours.insert((p[0] / 32) << 6 | (p[1] / 32) << 3 | (p[2] / 32));
            // White counts just in the top 8 percent, above row 441 of 480, where the text lies,
            // because the chequered quad is white too.
            if (y > shot->height * 0.92f && p[0] > 240 && p[1] > 240 && p[2] > 240) whiteText = true;
        }
    EXPECT_GT(colours.size(), 12u);
    EXPECT_TRUE(whiteText);
    // Red and green spheres share a draw; box, quad, UI image and text take one each.
    EXPECT_EQ(renderer->lastFrame().drawCalls, 5);
    EXPECT_EQ(renderer->lastFrame().meshInstances, 4);
}

TEST_F(GlRenderTest, FaceDecalsShowOnTheFrontAndFadedBallsBlend) {
    buildScene();
    auto* red = scene.find("Red")->getComponent<MeshRenderer>();
    auto dark = std::make_shared<Texture>();
    dark->width = dark->height = 1;
    dark->rgba = {0, 0, 0, 255};
    red->sharedMaterials.push_back(std::make_shared<Material>(Material{"Face", Color::white(), dark, true}));
    // The face is on the ball's +z side, away from the camera: unseen.
    EXPECT_GT(at(*frame(), 0.5f, 0.5f).r, 120);
    // Half a turn about y brings the face from +z to -z, towards the camera.
    red->transform().setEulerAngles({0, 180, 0});
    Rgb faced = at(*frame(), 0.5f, 0.5f);
    EXPECT_LT(faced.r, 30);  // the black decal covers the front

    // The ball fades to 0.3 and the face vanishes. With the sky weighted 0.7, its blue of 204
    // gives about 143. Red must stay well over the sky's own 51, which shows that the ball is
    // still drawn.
    red->materials()[0]->color.a = 0.3f;
    red->materials()[1]->color.a = 0;
    Rgb faded = at(*frame(), 0.5f, 0.5f);
    EXPECT_GT(faded.b, 100);  // the sky shows through
    EXPECT_GT(faded.r, 51 + 20);
}

// A white square facing the camera on the z axis, as a game marks its objects.
struct SquareOverlay : SceneOverlay {
    void addSprites(const Scene&, const SceneView& v, SpriteBatcher& out) override {
        out.addQuad(nullptr, {0, 0, z}, v.cameraRight * 0.4f, v.cameraUp * 0.4f, {}, Color::white());
    }
    float z = 0;
};

TEST_F(GlRenderTest, TheSceneOverlayIsDrawnOverTheMeshesItIsInFrontOf) {
    buildScene();
    Rgb plain = at(*frame(), 0.5f, 0.5f);
    SquareOverlay overlay;
    renderer->setSceneOverlay(&overlay);
    // At scale 2 the ball reaches from z = -1 to z = 1, so -1.1 is just clear of its front and the
    // 1.5 used later is behind all of it.
    overlay.z = -1.1f;  // just in front of the red ball
    Rgb marked = at(*frame(), 0.5f, 0.5f);
    EXPECT_GT(marked.g, plain.g + 80);
    // Three mesh batches, then the square.
    EXPECT_EQ(renderer->lastFrame().drawCalls, 4);
    overlay.z = 1.5f;  // behind it
    Rgb hidden = at(*frame(), 0.5f, 0.5f);
    // The depth test hides the square and leaves the pixel exactly as it was. std::tie compares
    // the channels, as Rgb has no operator==.
    EXPECT_EQ(std::tie(hidden.r, hidden.g, hidden.b), std::tie(plain.r, plain.g, plain.b));
    // The overlay is a local, so the renderer has to let go of it before it is destroyed.
    renderer->setSceneOverlay(nullptr);
}

TEST_F(GlRenderTest, TheOverlayDimsTheFrame) {
    buildScene();
    Rgb before = at(*frame(), 0.98f, 0.7f);
    renderer->setOverlay("Paused \xE2\x80\x94 tap to continue");
    Rgb after = at(*frame(), 0.98f, 0.7f);
    // This pixel is sky with a blue of about 204, so it has to drop below about 102.
    EXPECT_LT(after.b, before.b / 2);
}

// Counted by occlusion queries: with the meshes front to back and the sky
// behind them at the far plane, every pixel is shaded once, whether by a
// mesh or by the sky. A near box half hides a far ball it was added after.
TEST_F(GlRenderTest, EachPixelIsShadedOnceByAMeshOrTheSky) {
    auto& cam = scene.createGameObject("camera");
    auto& camera = cam.addComponent<Camera>();
    camera.background = {0.8f, 0.9f, 1, 1};
    camera.skyTop = {0.2f, 0.4f, 0.9f, 1};
    cam.transform().setPosition({0, 0, -6});
    cam.transform().setEulerAngles({-35, 0, 0});  // looking up: the sky fills the whole screen
    Vec3 ahead = cam.transform().forward();
    add("Far", MeshShape::Sphere, Vec3{0, 0, -6} + ahead * 12, {0.9f, 0.1f, 0.1f, 1}, 3);
    add("Near", MeshShape::Box, Vec3{0.8f, 0, -6} + ahead * 6, {0.9f, 0.9f, 0.1f, 1}, 1);
    renderer->setCountingFragments(true);
    TexturePtr shot = frame();
    ASSERT_TRUE(shot);
    const FrameStats stats = renderer->lastFrame();
    int64_t pixels = int64_t{window->drawableWidth()} * window->drawableHeight();
    int64_t meshes = stats.fragments[static_cast<size_t>(RenderPass::Opaque)];
    int64_t sky = stats.fragments[static_cast<size_t>(RenderPass::Sky)];
    EXPECT_GT(meshes, pixels / 50);
    EXPECT_GT(sky, pixels / 2);
    EXPECT_EQ(meshes + sky, pixels);
    EXPECT_EQ(stats.fragmentsInAll(), pixels);
    EXPECT_EQ(stats.fragments[static_cast<size_t>(RenderPass::Transparent)], 0);

    Rgb top = at(*shot, 0.02f, 0.98f);
    EXPECT_NEAR(top.b, 230, 25);  // the sky's top colour
    EXPECT_LT(top.r, 80);

    renderer->setCountingFragments(false);
    frame();
    EXPECT_EQ(renderer->lastFrame().fragments[static_cast<size_t>(RenderPass::Opaque)], -1);
}

// The lighting of one pixel, as the lit program means it: ambient and
// diffuse light, the highlight where the light falls, then the fog.
Rgb expectedLit(Vec3 point, Vec3 normal, Color color, Vec3 cameraPosition, const DirectionalLight& sun,
                const Camera& camera) {
    Vec3 toLight = -sun.transform().forward();
    float diffuse = std::max(dot(normal, toLight), 0.0f);
    Vec3 eye = cameraPosition - point;
    float h = std::max(dot(normal, (toLight + eye.normalized()).normalized()), 0.0f);
    float shine = diffuse > 0 ? 0.35f * std::pow(h, 32.0f) : 0.0f;
    float fog = std::clamp((eye.length() - camera.fogStart) / (camera.fogEnd - camera.fogStart), 0.0f, 1.0f);
    auto channel = [&](float c, float ambient, float lightColor, float background) {
        float l = lightColor * sun.intensity;
        float lit = c * (ambient + l * diffuse) + l * shine;
        return static_cast<int>(std::lround(std::clamp(lit + (background - lit) * fog, 0.0f, 1.0f) * 255));
    };
    return {channel(color.r, sun.ambient.r, sun.color.r, camera.background.r),
            channel(color.g, sun.ambient.g, sun.color.g, camera.background.g),
            channel(color.b, sun.ambient.b, sun.color.b, camera.background.b)};
}

// A ground far wider than the view, seen from above with the sun straight
// down: its two triangles' corners lie deep in the fog and far off the
// highlight, so each pixel's fog and highlight must come from that pixel's
// own point of the ground, not from the corners.
TEST_F(GlRenderTest, AWideGroundIsLitAndFoggedAtEachPixel) {
    auto& cam = scene.createGameObject("camera");
    auto& camera = cam.addComponent<Camera>();
    camera.background = {0.6f, 0.7f, 0.9f, 1};
    camera.fogStart = 8;
    camera.fogEnd = 30;
    const Vec3 cameraPosition{0, 10, 0};
    cam.transform().setPosition(cameraPosition);
    cam.transform().setEulerAngles({90, 0, 0});
    auto& sunObject = scene.createGameObject("sun");
    auto& sun = sunObject.addComponent<DirectionalLight>();
    sunObject.transform().setEulerAngles({90, 0, 0});
    sun.intensity = 0.6f;  // no channel reaches white under the highlight
    const Color grass{0.3f, 0.45f, 0.25f, 1};
    add("Ground", MeshShape::Box, {0, -0.5f, 0}, grass).transform().setLocalScale({400, 1, 400});
    TexturePtr shot = frame();
    ASSERT_TRUE(shot);

    struct Case {
        const char* where;
        float fx, fy;
    };
    const Case cases[] = {
        {"centre, under the highlight", 0.5f, 0.5f}, {"off the highlight", 0.5f, 0.7f}, {"edge", 0.98f, 0.5f},
        {"corner, in the fog", 0.98f, 0.98f},        {"between", 0.25f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        int x = static_cast<int>(c.fx * static_cast<float>(shot->width - 1));
        int y = static_cast<int>(c.fy * static_cast<float>(shot->height - 1));
        // The view is the same mirrored either way, so the image's row order
        // does not matter.
        Ray ray = camera.screenPointToRay({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
        Vec3 point = ray.pointAt(-ray.origin.y / ray.direction.y);
        Rgb want = expectedLit(point, Vec3::up(), grass, cameraPosition, sun, camera);
        Rgb got = at(*shot, c.fx, c.fy);
        EXPECT_NEAR(got.r, want.r, 3);
        EXPECT_NEAR(got.g, want.g, 3);
        EXPECT_NEAR(got.b, want.b, 3);
    }
}

TEST_F(GlRenderTest, EveryShaderCompilesForDesktopOpenGl) {
    for (const auto& program : shaderPrograms()) {
        // Needs the context that came with the fixture's window. A failed build shows as program 0
        // with a log; glDeleteProgram ignores 0, so the loop goes on and reports the remaining
        // programs too.
        ShaderBuild b = buildShaderProgram(program, GlslDialect::Desktop330);
        EXPECT_NE(b.program, 0u) << program.name << ": " << b.log;
        glDeleteProgram(b.program);
    }
}

// Compares source text and needs no graphics context. Once each header is cut off, the rest must
// match exactly, so a change to a shader body reaches both dialects.
TEST(ShaderSources, DialectsDifferOnlyInTheirHeader) {
    for (const auto& program : shaderPrograms())
        for (const std::string& body : {program.vertexBody, program.fragmentBody}) {
            std::string desktop = shaderSource(GlslDialect::Desktop330, body);
            std::string es = shaderSource(GlslDialect::Es300, body);
            // rfind from position 0 tests for a prefix. GLSL wants #version ahead of other code,
            // so the header must come first and a body may not bring its own.
            ASSERT_EQ(desktop.rfind("#version 330 core\n", 0), 0u);
            ASSERT_EQ(es.rfind("#version 300 es\n", 0), 0u);
            EXPECT_EQ(desktop.substr(shaderHeader(GlslDialect::Desktop330).size()),
                      es.substr(shaderHeader(GlslDialect::Es300).size()));
            EXPECT_EQ(body.find("#version"), std::string::npos);
        }
}

// Mesa offers OpenGL ES 3.0 contexts too: the phone dialect really compiles.
TEST(ShaderSources, EveryShaderCompilesForOpenGlEs) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "No display: " << SDL_GetError();
    // Attributes apply to windows and contexts made later, so they are set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* w = SDL_CreateWindow("es", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // Creating the context also makes it current, which the shader builds below need. If the
    // window failed, the context is null as well, so one check covers both.
    SDL_GLContext context = w ? SDL_GL_CreateContext(w) : nullptr;
    if (!context) {
        if (w) SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "No OpenGL ES 3.0 context: " << SDL_GetError();
    }
    for (const auto& program : shaderPrograms()) {
        ShaderBuild b = buildShaderProgram(program, GlslDialect::Es300);
        EXPECT_NE(b.program, 0u) << program.name << ": " << b.log;
        glDeleteProgram(b.program);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The game's floating points label ("+6"), as its template in the shipped
// content draws it, over the sky, the road and the grass of a level: the
// letters must read against whatever lies behind them at a contrast of at
// least 4.5:1, the figure for text on the web. The fill alone cannot do that
// on every ground, so the rim around the letters must, all round them.
class PointsLabelContrast : public GlRenderTest {
protected:
    // The size of the game's default window, the smallest it is played at.
    PointsLabelContrast() { windowWidth = 540, windowHeight = 960; }

    static nlohmann::json content(const std::string& file) {
        std::ifstream in(std::string(POPSHOT_SOURCE_DIR) + "/content/" + file);
        return nlohmann::json::parse(in);
    }
    static Color colourOf(const nlohmann::json& c) { return {c[0], c[1], c[2], c[3]}; }

    // Relative luminance of an sRGB pixel.
    static double luminance(Rgb p) {
        auto lin = [](int v) {
            double c = v / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(p.r) + 0.7152 * lin(p.g) + 0.0722 * lin(p.b);
    }
    static double contrast(Rgb a, Rgb b) {
        double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }
    static int distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
    static Rgb pixel(const Texture& t, int x, int y) {
        const uint8_t* p = &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

TEST_F(PointsLabelContrast, TheLabelReadsOverSkyRoadAndGrass) {
    const nlohmann::json label = content("prefabs/Points.json")["objects"][0]["components"][0]["fields"];
    const Color fillColour = colourOf(label["color"]);
    const Rgb fill{static_cast<int>(std::lround(fillColour.r * 255)), static_cast<int>(std::lround(fillColour.g * 255)),
                   static_cast<int>(std::lround(fillColour.b * 255))};
    struct Ground {
        const char* name;
        std::optional<Color> colour;  // none: the sky behind
    };
    const Color sky{0.74f, 0.86f, 0.97f, 1};
    for (Ground g : {Ground{"sky", std::nullopt}, Ground{"road", colourOf(content("materials/Road.json")["color"])},
                     Ground{"grass", colourOf(content("materials/Ground.json")["color"])}}) {
        // Near and far as the labels of a wave stand from the camera.
        for (float away : {18.0f, 30.0f, 45.0f}) {
            SCOPED_TRACE(std::string(g.name) + " at " + std::to_string(away));
            scene.clear();
            auto& cam = scene.createGameObject("camera");
            Camera& camera = cam.addComponent<Camera>();
            camera.background = sky;
            camera.fieldOfView = 36;
            cam.transform().setPosition({0, 0, -away});
            scene.createGameObject("sun").addComponent<DirectionalLight>().transform().setEulerAngles({50, -30, 0});
            if (g.colour) add("ground", MeshShape::Quad, {0, 0, 2}, *g.colour, 40);
            auto& text = scene.createGameObject("label").addComponent<WorldText>();
            text.text = "+6";
            text.size = label["size"];
            text.color = fillColour;
            text.faceCamera = label["faceCamera"];

            TexturePtr shot = frame();
            ASSERT_TRUE(shot);
            Vec2 half = WorldText::halfExtentOf(text.text, text.size);
            Vec3 low = camera.worldToScreenPoint({-half.x, -half.y, 0});
            Vec3 high = camera.worldToScreenPoint({half.x, half.y, 0});
            int x0 = static_cast<int>(low.x), y0 = static_cast<int>(low.y);
            int x1 = static_cast<int>(high.x), y1 = static_cast<int>(high.y);
            ASSERT_TRUE(x0 > 12 && y0 > 12 && x1 < shot->width - 12 && y1 < shot->height - 12);
            // What lies behind: just outside the label.
            Rgb behind = pixel(*shot, x0 - 8, (y0 + y1) / 2);

            auto besideBackground = [&](int x, int y) {
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (distance(pixel(*shot, x + dx, y + dy), behind) < 24) return true;
                return false;
            };
            int fillPixels = 0, fillOnBackground = 0;
            std::vector<double> rim;      // contrasts of the rim's pixels against what lies behind
            std::vector<double> letters;  // of the letters' pixels against the rim's darkest
            Rgb darkest = behind;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    Rgb p = pixel(*shot, x, y);
                    if (distance(p, fill) < 40) {
                        ++fillPixels;
                        if (besideBackground(x, y)) ++fillOnBackground;
                    } else if (contrast(p, behind) >= 3) {
                        rim.push_back(contrast(p, behind));
                    }
                    if (luminance(p) < luminance(darkest)) darkest = p;
                }
            ASSERT_GT(fillPixels, 20) << "no letters drawn";
            ASSERT_GT(rim.size(), 20u) << "no rim drawn";
            // The letters never meet the background: a rim runs between them all round.
            EXPECT_EQ(fillOnBackground, 0);
            std::sort(rim.begin(), rim.end());
            double rimContrast = rim[rim.size() / 2];
            double lettersContrast = contrast(fill, darkest);
            EXPECT_GE(rimContrast, 4.5);
            EXPECT_GE(lettersContrast, 4.5);
            RecordProperty(std::string(g.name) + "_" + std::to_string(static_cast<int>(away)) + "_rim_vs_ground",
                           std::to_string(rimContrast));
            RecordProperty(std::string(g.name) + "_" + std::to_string(static_cast<int>(away)) + "_fill_vs_ground",
                           std::to_string(contrast(fill, behind)));
            RecordProperty(std::string(g.name) + "_" + std::to_string(static_cast<int>(away)) + "_fill_vs_rim",
                           std::to_string(lettersContrast));
        }
    }
}

}  // namespace
}  // namespace engine
