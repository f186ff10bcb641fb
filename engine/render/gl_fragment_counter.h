// Counts the fragments each pass of a frame lets through the depth test,
// with one occlusion query per pass: what the drawing benchmarks report as
// shaded fragments per pixel. OpenGL ES 3.0 has no counting query, so where
// the platform draws with it nothing is counted and the counts stay -1.
#pragma once
#include <array>
#include "engine/render/renderer.h"

namespace engine {

class GlFragmentCounter {
public:
    GlFragmentCounter();
    ~GlFragmentCounter();
    GlFragmentCounter(const GlFragmentCounter&) = delete;
    GlFragmentCounter& operator=(const GlFragmentCounter&) = delete;

    // One pass at a time: begin ends the pass before it. Each pass is begun
    // once a frame; a second begin would start its count again.
    void begin(RenderPass pass);
    void end();
    // Waits for the frame's counts and writes them to `stats`; a pass not
    // drawn this frame counts 0.
    void collect(FrameStats& stats);

#if !ENGINE_DRAWS_WITH_GLES
private:
    std::array<unsigned, RENDER_PASS_COUNT> queries_{};
    std::array<bool, RENDER_PASS_COUNT> used_{};
    int active_ = -1;
#endif
};

}  // namespace engine
