// Frames per second and draw calls of the real game's first level at
// 540 x 960 (or --screen=WxH): the main scene is loaded, the start panel tapped away and the
// game played for a few seconds, so the first wave walks in; then that
// moment is drawn over and over. Run it under a display (xvfb-run -a with
// LIBGL_ALWAYS_SOFTWARE=1 for Mesa's software rasteriser).
// POPSHOT_BENCH_SCREENSHOT=file.png saves the frame.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include "app/lib/runtime.h"
#include "bench/drawing_counters.h"
#include "bench/screen_option.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/time.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/window/canvas_ui_source.h"
#include "engine/window/window.h"

namespace popshot {
namespace {

namespace fs = std::filesystem;
constexpr float FRAME = 1.0f / 60;
constexpr float PLAYED_SECONDS = 5;

void BM_RenderFirstLevel(benchmark::State& state) {
    std::unique_ptr<engine::Window> window;
    try {
        window = std::make_unique<engine::Window>(
            engine::WindowOptions{"bench", bench::screenSize().width, bench::screenSize().height, false, true, false});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    fs::path data = fs::temp_directory_path() / "popshot-bench-render-level";
    fs::remove_all(data);
    fs::create_directories(data);
    {
        app::RuntimeSettings settings;
        settings.contentDir = POPSHOT_SOURCE_DIR "/content";
        settings.dataDir = data;
        settings.seed = 1;
        settings.headless = true;
        engine::NullAudioBackend audio;
        app::GameRuntime runtime(settings, audio);
        engine::GlRenderer renderer;
        engine::CanvasUiSource ui(runtime.scene());
        renderer.setUiSource(&ui);

        engine::Vec2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
        runtime.step(FRAME);
        runtime.ui().push({engine::PointerInput::Type::Down, centre});
        runtime.step(FRAME);
        runtime.ui().push({engine::PointerInput::Type::Up, centre});
        while (engine::Time::time() < PLAYED_SECONDS) runtime.step(FRAME);

        for (auto _ : state) {
            renderer.render(runtime.scene());
            window->swap();
        }
        bench::reportDrawing(state, renderer, runtime.scene());
        if (const char* path = std::getenv("POPSHOT_BENCH_SCREENSHOT")) {
            renderer.render(runtime.scene());
            engine::saveScreenshot(path);
        }
    }
    fs::remove_all(data);
}
BENCHMARK(BM_RenderFirstLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
}  // namespace popshot

int main(int argc, char** argv) { return bench::runWithScreenOption(argc, argv); }
