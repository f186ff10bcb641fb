#include "engine/render/gl_context_renderer.h"

namespace engine {

GlContextRenderer::GlContextRenderer() : renderer_(std::make_unique<GlRenderer>()) {}

void GlContextRenderer::render(const Scene& scene) {
    if (!renderer_) return;
    renderer_->setUiSource(ui_);
    renderer_->setSceneOverlay(sceneOverlay_);
    renderer_->setOverlay(overlay_);
    renderer_->setRenderScale(renderScale_);
    renderer_->render(scene);
}

FrameStats GlContextRenderer::lastFrame() const { return renderer_ ? renderer_->lastFrame() : FrameStats{}; }

// Deleting objects of a lost context does nothing on the GPU; the renderer
// goes at once so that no frame draws with handles that mean nothing now.
void GlContextRenderer::contextLost() { renderer_.reset(); }

void GlContextRenderer::contextRestored() {
    renderer_.reset();
    renderer_ = std::make_unique<GlRenderer>();
}

}  // namespace engine
