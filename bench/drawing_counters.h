// What the drawing benchmarks report beside the time: the screen's pixels,
// the fragments shaded per pixel (in all and per pass, counted by occlusion
// queries in one more frame after the timed ones, so the queries cost the
// timed frames nothing) and the draw calls.
#pragma once
#include <benchmark/benchmark.h>
#include <iterator>
#include <string>
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/gl_renderer.h"

namespace bench {

inline void reportDrawing(benchmark::State& state, engine::GlRenderer& renderer, const engine::Scene& scene) {
    static const char* const PASS_NAMES[] = {"opaque", "sky", "decals", "overlay", "transparent", "effects", "ui"};
    static_assert(std::size(PASS_NAMES) == engine::RENDER_PASS_COUNT);
    renderer.setCountingFragments(true);
    renderer.render(scene);
    renderer.setCountingFragments(false);
    engine::FrameStats stats = renderer.lastFrame();
    double pixels = static_cast<double>(engine::Screen::width()) * engine::Screen::height();
    state.counters["pixels"] = pixels;
    state.counters["fragments_per_pixel"] = static_cast<double>(stats.fragmentsInAll()) / pixels;
    for (size_t i = 0; i < engine::RENDER_PASS_COUNT; ++i)
        state.counters[std::string("fpp_") + PASS_NAMES[i]] = static_cast<double>(stats.fragments[i]) / pixels;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.meshInstances;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace bench
