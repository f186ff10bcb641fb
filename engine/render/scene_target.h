// Where the renderer draws the 3D scene: the screen itself at full scale,
// otherwise a texture of the scaled size that is stretched over the screen
// (filtered) before the UI is drawn over it at device pixels. Stretched by
// drawing one triangle over the screen: software GPUs do that much faster
// than a framebuffer blit.
#pragma once
#include "engine/render/shader_sources.h"

namespace engine {

class SceneTarget {
public:
    // Needs a current context; throws std::runtime_error when its shader
    // does not build. The texture is made when a scaled frame needs it.
    explicit SceneTarget(GlslDialect dialect);
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds the target for a screen of width x height pixels drawn at
    // `scale` (of each side) and sets the viewport to it.
    void bind(int width, int height, float scale);
    // Puts a scaled picture on the screen; the screen is bound at full size
    // afterwards either way. Leaves depth test, blending and culling off.
    void present(int width, int height);
    // The size the scene was last bound at.
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void resize(int width, int height);
    void release();

    unsigned program_ = 0, vertexArray_ = 0;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    int allocatedWidth_ = 0, allocatedHeight_ = 0;
    int width_ = 0, height_ = 0;
    bool scaled_ = false;
};

// The scaled size of one side: at least a pixel, at most the side.
int scaledSide(int side, float scale);

// The program that stretches the scene's texture over the screen.
const ShaderProgramSource& presentShader();

}  // namespace engine
