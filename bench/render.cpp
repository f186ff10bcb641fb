// Frames per second and draw calls of a typical level drawn with OpenGL at
// 540 x 960 (or --screen=WxH): ground, scenery boxes, six enemy figures of 40 balls in four
// colours with a face each, a trail, a particle burst and the HUD. Run it
// under a display (xvfb-run -a with LIBGL_ALWAYS_SOFTWARE=1 for Mesa's
// software rasteriser). POPSHOT_BENCH_SCREENSHOT=file.png saves the frame.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include "bench/drawing_counters.h"
#include "bench/screen_option.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/effects_system.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/screenshot.h"
#include "engine/serial/asset_store.h"
#include "engine/serial/engine_assets.h"
#include "engine/ui/canvas.h"
#include "engine/ui/elements.h"
#include "engine/ui/ui_builder.h"
#include "engine/window/canvas_ui_source.h"
#include "engine/window/window.h"

namespace engine {
namespace {

// The macro has to be a string literal, since the compiler joins it to the folder name here.
const std::string CONTENT = POPSHOT_SOURCE_DIR "/content";

// Every call makes a separate Material, even for equal colours. Objects that are to share one must
// be handed the same pointer, as the ball colours are.
MaterialPtr material(const std::string& name, Color color, TexturePtr texture = nullptr) {
    return std::make_shared<Material>(Material{name, color, std::move(texture), false});
}

// A texture of the content ("textures/faces/happy"), as the game loads it.
TexturePtr texture(const std::string& path) {
    // The folder, the loaders and the store are made on the first call and kept, so later calls go
    // to the same store. The store is declared last because it is built from the other two, and it
    // is therefore also destroyed before them.
    static const serial::ContentDir content(CONTENT);
    static const serial::AssetLoaders loaders = [] {
        serial::AssetLoaders l;
        serial::registerEngineAssetLoaders(l);
        return l;
    }();
    static serial::AssetStore assets(content, loaders);
    ContentErrors errors;
    return assets.load<Texture>(path, errors);
}

// The sprite's rectangle spans the whole texture, so its size is read from the loaded image. A
// null texture gives a null sprite.
SpritePtr sprite(const std::string& file, Vec4 border = {}) {
    TexturePtr t = texture("textures/" + file);
    if (!t) return nullptr;
    return std::make_shared<Sprite>(
        Sprite{file, t, {0, 0, static_cast<float>(t->width), static_cast<float>(t->height)}, border});
}

// Position and scale are local to the parent, so a figure's balls follow when only its root is
// moved. The renderer is returned so the caller can add to it, as the heads do with their faces.
MeshRenderer& addMesh(Scene& scene, Transform* parent, MeshShape shape, Vec3 position, Vec3 scale, MaterialPtr m) {
    auto& go = scene.createGameObject("mesh", parent);
    go.transform().setLocalPosition(position);
    go.transform().setLocalScale(scale);
    auto& r = go.addComponent<MeshRenderer>();
    r.mesh = shape;
    r.setSharedMaterial(std::move(m));
    return r;
}

// Both anchors are set to one point, so the element hangs from that point of its parent instead of
// stretching between two.
GameObject& uiElement(Scene& scene, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& go = scene.createGameObject("ui", &parent);
    auto& rt = go.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return go;
}

// The level, with the figures' roots returned so the frames can walk them.
std::vector<Transform*> buildLevel(Scene& scene) {
    // The fixed seed gives the balls the same colours in every run, which keeps the drawn scene
    // comparable between runs.
    Random random(7);
    auto& cam = scene.createGameObject("camera");
    cam.addComponent<Camera>();
    cam.transform().setPosition({0, 3.5f, -7});
    cam.transform().setEulerAngles({15, 0, 0});
    scene.createGameObject("sun").addComponent<DirectionalLight>().transform().setEulerAngles({50, 30, 0});

    addMesh(scene, nullptr, MeshShape::Plane, {0, 0, 10}, {3, 1, 4}, material("Ground", {0.45f, 0.7f, 0.4f, 1}));
    // Crates alternate between left and right while going away from the camera: number 3 stands at
    // x 5, z 19.
    for (int i = 0; i < 6; ++i) {
        float side = i % 2 ? 5.0f : -5.0f;
        addMesh(scene, nullptr, MeshShape::Box, {side, 1, 4.0f + 5 * i}, {1.5f, 2, 1.5f},
                material("Crate", {0.7f, 0.55f, 0.35f, 1}));
    }
    // The integer division i / 2 sets the posts in pairs, two at z 8 and two at z 14.
    for (int i = 0; i < 4; ++i)
        addMesh(scene, nullptr, MeshShape::Cylinder, {i % 2 ? 3.0f : -3.0f, 1, 8.0f + 6 * (i / 2)}, {0.4f, 1, 0.4f},
                material("Post", {0.9f, 0.9f, 0.9f, 1}));

    // The balls, the heads and the HUD buttons all index this array, so its length must stay in
    // step with the 4 they use.
    const MaterialPtr colours[] = {material("Red", {0.9f, 0.15f, 0.15f, 1}), material("Blue", {0.2f, 0.4f, 0.95f, 1}),
                                   material("Green", {0.2f, 0.8f, 0.3f, 1}),
                                   material("Yellow", {0.95f, 0.85f, 0.2f, 1})};
    const char* faces[] = {"happy", "sad", "devil"};
    std::vector<Transform*> figures;
    // Two rows of three: figure 4 stands at x 0, z 14.
    for (int f = 0; f < 6; ++f) {
        auto& root = scene.createGameObject("figure");
        root.transform().setPosition({-2.5f + (f % 3) * 2.5f, 0, 8.0f + (f / 3) * 6});
        // With this half turn a step along the figure's own +z brings it nearer to the camera,
        // which is what the frame loop relies on.
        root.transform().setEulerAngles({0, 180, 0});  // facing the player
        figures.push_back(&root.transform());
        for (int b = 0; b < 39; ++b) {
            // The index unfolds into layers of eight, four wide and two deep: ball 38 gets x 2, y
            // 4, z 1. The top layer has seven balls, and the head makes the count 40.
            int x = b % 4, y = b / 8, z = (b / 4) % 2;
            addMesh(scene, &root.transform(), MeshShape::Sphere, {x * 0.42f - 0.63f, 0.25f + y * 0.42f, z * 0.42f},
                    {0.45f, 0.45f, 0.45f}, colours[random.below(4)]);
        }
        auto& head =
            addMesh(scene, &root.transform(), MeshShape::Sphere, {0, 2.6f, 0.2f}, {0.8f, 0.8f, 0.8f}, colours[f % 4]);
        // The face is a second material on the same renderer, added behind the ball colour rather
        // than replacing it.
        head.sharedMaterials.push_back(
            material("Face", Color::white(), texture(std::string("textures/faces/") + faces[f % 3])));
    }

    // The benchmark finds this object and the burst by name, so the names here and there must
    // match.
    auto& shot = scene.createGameObject("shot");
    shot.transform().setPosition({0, 1.5f, 0});
    auto& trail = shot.addComponent<TrailRenderer>();
    trail.emitting = true;
    trail.color = {1, 1, 1, 0.8f};
    auto& burst = scene.createGameObject("burst").addComponent<ParticleSystem>();
    burst.transform().setPosition({0, 2, 9});
    burst.sprite = sprite("particles/spark");
    burst.color = {1, 0.8f, 0.3f, 1};

    auto& canvas = ui::makeCanvas(scene, "hud");
    auto& top = uiElement(scene, canvas.transform(), {0.5f, 1}, {0, -110}, {1000, 180});
    auto& panel = top.addComponent<Image>();
    panel.sprite = sprite("ui/panel", {24, 24, 24, 24});
    panel.type = ImageType::Sliced;
    auto& back = uiElement(scene, top.transform(), {0.5f, 0.5f}, {0, -30}, {700, 40});
    back.addComponent<Image>().sprite = sprite("ui/bar_back");
    // The fill is a child of the bar's back and hangs from its left edge. At 420 of 700 units wide
    // it shows the bar 60 percent full.
    auto& fill = uiElement(scene, back.transform(), {0, 0.5f}, {210, 0}, {420, 40});
    fill.addComponent<Image>().sprite = sprite("ui/bar_fill");
    auto& level = uiElement(scene, top.transform(), {0.5f, 0.5f}, {0, 40}, {600, 70});
    auto& levelText = level.addComponent<Text>();
    levelText.text = "Level 12";
    levelText.color = {0.25f, 0.2f, 0.35f, 1};
    auto& score = uiElement(scene, canvas.transform(), {0, 1}, {200, -260}, {360, 70});
    score.addComponent<Text>().text = "Score 4200";
    auto& pause = uiElement(scene, canvas.transform(), {1, 1}, {-90, -290}, {120, 120});
    pause.addComponent<Image>().sprite = sprite("ui/pause");
    SpritePtr round = sprite("ui/round_button");
    for (int i = 0; i < 4; ++i) {
        // The four buttons are centred as a group, at x -240, -80, 80 and 240.
        auto& ball = uiElement(scene, canvas.transform(), {0.5f, 0}, {-240.0f + 160 * i, 160}, {130, 130});
        auto& image = ball.addComponent<Image>();
        image.sprite = round;
        image.color = colours[i]->color;
    }
    return figures;
}

void BM_RenderTypicalLevel(benchmark::State& state) {
    Time::reset();
    std::unique_ptr<Window> window;
    // Without a display the window cannot be made; the benchmark is then reported as skipped with
    // the reason.
    try {
        window = std::make_unique<Window>(
            WindowOptions{"bench", bench::screenSize().width, bench::screenSize().height, false, true, false});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    {
        // The inner block ends before the window's pointer does, so the scene and the renderer are
        // destroyed while the window they draw to still exists.
        Scene scene;
        GlRenderer renderer;
        CanvasUiSource ui(scene);
        renderer.setUiSource(&ui);
        RenderSystem rendering(scene, renderer);
        EffectsSystem effects(scene);
        scene.addSystem(effects);
        scene.addSystem(rendering);
        std::vector<Transform*> figures = buildLevel(scene);
        auto* shot = scene.find("shot");
        auto* burst = scene.find("burst")->getComponent<ParticleSystem>();
        // Motion follows this counter and a fixed time step, not the real clock, so frame number n
        // shows the same moment on a slow machine as on a fast one.
        int64_t frame = 0;
        for (auto _ : state) {
            // Figures walk in, the shot flies, a ball pops now and then.
            for (Transform* f : figures) f->translate({0, 0, 0.01f}, Space::Self);
            // The shot covers 0.2 units a frame and jumps back to z 0 after 12 units, about every
            // 60 frames.
            shot->transform().setPosition({std::sin(frame * 0.05f), 1.5f, std::fmod(frame * 0.2f, 12.0f)});
            // The burst starts on frame 0 and then every 40 frames, two thirds of a second of
            // scene time.
            if (frame % 40 == 0) burst->play();
            scene.step(1.0f / 60);
            window->swap();
            ++frame;
        }
        bench::reportDrawing(state, renderer, scene);
        // The contents of the back buffer are undefined after a swap, so the frame is drawn once
        // more and saved before another swap. This happens outside the timed loop.
        if (const char* path = std::getenv("POPSHOT_BENCH_SCREENSHOT")) {
            renderer.render(scene);
            saveScreenshot(path);
        }
    }
}
// Wall-clock time is used because CPU time would leave out waiting for the graphics driver and the
// swap.
BENCHMARK(BM_RenderTypicalLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
}  // namespace engine

// The option has to be read before any benchmark runs, since the window takes its size from it.
int main(int argc, char** argv) { return bench::runWithScreenOption(argc, argv); }
