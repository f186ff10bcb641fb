/*
 * Wraps each pass between begin and end in its own samples-passed query and reads the results back
 * in collect; with OpenGL ES the same methods are empty.
 */
#include "engine/render/gl_fragment_counter.h"
#include "engine/render/gl_api.h"

namespace engine {

#if ENGINE_DRAWS_WITH_GLES

GlFragmentCounter::GlFragmentCounter() = default;
GlFragmentCounter::~GlFragmentCounter() = default;
void GlFragmentCounter::begin(RenderPass) {}
void GlFragmentCounter::end() {}
void GlFragmentCounter::collect(FrameStats&) {}

#else

GlFragmentCounter::GlFragmentCounter() { glGenQueries(static_cast<GLsizei>(queries_.size()), queries_.data()); }

GlFragmentCounter::~GlFragmentCounter() { glDeleteQueries(static_cast<GLsizei>(queries_.size()), queries_.data()); }

void GlFragmentCounter::begin(RenderPass pass) {
    // OpenGL allows one active samples-passed query at a time, so the open one has to be closed
    // first.
    end();
    active_ = static_cast<int>(pass);
    used_[static_cast<size_t>(active_)] = true;
    glBeginQuery(GL_SAMPLES_PASSED, queries_[static_cast<size_t>(active_)]);
}

void GlFragmentCounter::end() {
    if (active_ < 0) return;
    glEndQuery(GL_SAMPLES_PASSED);
    active_ = -1;
}

void GlFragmentCounter::collect(FrameStats& stats) {
    end();
    for (size_t i = 0; i < queries_.size(); ++i) {
        GLuint64 samples = 0;
        // A query that was never begun has no result to ask for, so its pass keeps the 0.
        if (used_[i]) glGetQueryObjectui64v(queries_[i], GL_QUERY_RESULT, &samples);
        stats.fragments[i] = static_cast<int64_t>(samples);
        used_[i] = false;
    }
}

#endif

}  // namespace engine
