// The OpenGL back end for a context that can be lost (a browser drops a
// page's WebGL context when it needs the GPU for something else). While the
// context is lost nothing is drawn; when it comes back every GPU object
// (shaders, meshes, the textures of art and text) is made again from what
// the CPU side keeps, by a fresh GlRenderer, and drawing goes on with the
// same scene, UI and overlay.
#pragma once
#include <memory>
#include "engine/render/gl_renderer.h"

namespace engine {

class GlContextRenderer final : public Renderer {
public:
    // Needs a current context, as GlRenderer does.
    GlContextRenderer();

    void render(const Scene& scene) override;
    FrameStats lastFrame() const override;
    void setRenderScale(float scale) { renderScale_ = scale; }

    // The GPU objects are gone with the context: they are only forgotten.
    void contextLost();
    // The context is back (and current): everything is made again.
    // Throws std::runtime_error when the shaders do not build.
    void contextRestored();
    bool drawing() const { return renderer_ != nullptr; }

private:
    std::unique_ptr<GlRenderer> renderer_;
    float renderScale_ = 1;
};

}  // namespace engine
