// The 3D scene drawn at a lower render scale, and a renderer made again
// after its context was lost, read back from a hidden window's frames
// (tools/test.sh runs the suite under xvfb-run; skipped without OpenGL 3.3).
#include <SDL2/SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/gl_api.h"
#include "engine/render/gl_context_renderer.h"
#include "engine/render/gl_shader.h"
#include "engine/render/light.h"
#include "engine/render/renderers.h"
#include "engine/render/scene_target.h"
#include "engine/window/window.h"

namespace engine {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows bottom to top
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

struct BarAndLabel : UiSource {
    void collectUi(UiDrawList& out) override {
        out.items.push_back(UiImageDraw{{0, 0, 270, 40}, nullptr, {1, 0.5f, 0, 1}});
        out.items.push_back(UiTextDraw{{0, 430, 270, 50}, "SCORE 120", 30});
    }
};

class ScaledSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        try {
            window = std::make_unique<Window>(WindowOptions{"test", 270, 480, false, true, false});
        } catch (const std::exception& e) {
            GTEST_SKIP() << "No display with OpenGL 3.3 here: " << e.what();
        }
        renderer = std::make_unique<GlContextRenderer>();
        renderer->setUiSource(&ui);
        auto& camera = scene.createGameObject("camera");
        camera.addComponent<Camera>().background = {0.2f, 0.3f, 0.8f, 1};
        camera.transform().setPosition({0, 0, -6});
        auto& sun = scene.createGameObject("sun");
        sun.addComponent<DirectionalLight>();
        sun.transform().setEulerAngles({40, 20, 0});
        auto& ball = scene.createGameObject("ball");
        ball.transform().setLocalScale({2, 2, 2});
        auto& mesh = ball.addComponent<MeshRenderer>();
        mesh.mesh = MeshShape::Sphere;
        mesh.setSharedMaterial(std::make_shared<Material>(Material{"Red", {0.9f, 0.1f, 0.1f, 1}, nullptr, false}));
    }
    void TearDown() override {
        scene.clear();
        renderer.reset();
        window.reset();
    }
    Picture frame() {
        renderer->render(scene);
        Picture p{window->drawableWidth(), window->drawableHeight(), {}};
        p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
        window->swap();
        return p;
    }
    // Pixels of rows [fromY, toY) that differ between two pictures.
    static int differing(const Picture& a, const Picture& b, int fromY, int toY) {
        int count = 0;
        for (int y = fromY; y < toY; ++y)
            for (int x = 0; x < a.width; ++x)
                for (int c = 0; c < 3; ++c)
                    if (a.at(x, y)[c] != b.at(x, y)[c]) {
                        ++count;
                        break;
                    }
        return count;
    }

    Scene scene;
    BarAndLabel ui;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlContextRenderer> renderer;
};

TEST_F(ScaledSceneTest, AScaledSceneStillFillsTheScreenWhileTheUiKeepsEveryPixel) {
    Picture full = frame();
    const int w = full.width, h = full.height;
    const int barTop = h * 40 / 480, labelBottom = h * 430 / 480;
    for (float scale : {0.5f, 0.75f}) {
        SCOPED_TRACE(scale);
        renderer->setRenderScale(scale);
        Picture scaled = frame();
        // The ball in the middle and the sky in a corner, as at full scale:
        // the scene is stretched over the whole screen, not drawn in a corner.
        for (auto [x, y] : {std::pair{w / 2, h / 2}, {w / 10, h * 6 / 10}, {w * 9 / 10, h * 6 / 10}})
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(scaled.at(x, y)[c], full.at(x, y)[c], 12) << x << "," << y;
        // The bar and the label are drawn after the scene, at device pixels.
        EXPECT_EQ(differing(full, scaled, 0, barTop), 0);
        EXPECT_EQ(differing(full, scaled, labelBottom, h), 0);
        // The ball's edge is softer: the scene itself was drawn smaller.
        EXPECT_GT(differing(full, scaled, barTop, labelBottom), w);
    }
}

TEST_F(ScaledSceneTest, ALostContextDrawsNothingAndARestoredOneDrawsTheSameFrame) {
    Picture before = frame();
    renderer->contextLost();
    EXPECT_FALSE(renderer->drawing());
    renderer->render(scene);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 0);

    renderer->contextRestored();
    ASSERT_TRUE(renderer->drawing());
    Picture after = frame();
    EXPECT_EQ(differing(before, after, 0, before.height), 0);
    EXPECT_GT(renderer->lastFrame().drawCalls, 0);
}

// The phone's dialect of the program that stretches the scene: Mesa's
// OpenGL ES 3.0 compiles it as the browser's WebGL 2 would.
TEST(SceneTargetShader, CompilesForOpenGlEs) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "No display: " << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* w = SDL_CreateWindow("es", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = w ? SDL_GL_CreateContext(w) : nullptr;
    if (context) {
        ShaderBuild b = buildShaderProgram(presentShader(), GlslDialect::Es300);
        EXPECT_NE(b.program, 0u) << b.log;
        glDeleteProgram(b.program);
        SDL_GL_DeleteContext(context);
    }
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!context) GTEST_SKIP() << "No OpenGL ES 3.0 context here";
}

}  // namespace
}  // namespace engine
