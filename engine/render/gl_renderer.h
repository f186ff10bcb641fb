// The OpenGL 3.3 core back end. Create it once the window's context is
// current and destroy it before the window; it draws into the default
// framebuffer, and the driver swaps.
//
// Passes: opaque meshes front to back; the sky where they left the screen
// empty; decals; the scene overlay; transparent meshes back to front;
// trails, particles, sprites and world text; the UI; the overlay. Each batch
// is one draw call.
#pragma once
#include <memory>
#include <string>
#include "engine/render/frame_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_target.h"

namespace engine {

class GlFragmentCounter;
class GlTextures;
class GlMeshes;

class GlRenderer final : public Renderer {
public:
    // Throws std::runtime_error when the shaders do not build.
    GlRenderer();
    ~GlRenderer() override;

    void render(const Scene& scene) override;
    FrameStats lastFrame() const override { return stats_; }
    // The share of each side of the screen the 3D scene is drawn at
    // (0.5-1); the UI is drawn at full size.
    void setRenderScale(float scale) { renderScale_ = scale; }
    // Counts each pass's fragments into lastFrame() (one occlusion query a
    // pass, read back at the frame's end, which waits for the GPU): for
    // measuring, not for play.
    void setCountingFragments(bool on);

private:
    struct SpriteRange {
        unsigned texture;
        int firstIndex, indexCount;
    };
    void drawWorld(const Mat4& screen);
    void uploadInstances();
    void uploadSprites();
    void drawMeshes(const std::vector<MeshBatch>& batches, size_t& nextInstance);
    void drawBatch(const MeshBatch& batch, size_t& nextInstance);
    // Sets the sprite programs' view-projection; drawSprites then picks the
    // plain one for untextured batches.
    void setSpriteMatrix(const Mat4& viewProjection);
    void drawSprites(size_t firstBatch, size_t count);
    void setLitUniforms(unsigned program);
    void beginPass(RenderPass pass);

    TextCache text_;
    FrameBuilder builder_;
    RenderFrame frame_;
    UiDrawList uiList_;
    std::unique_ptr<GlTextures> textures_;
    std::unique_ptr<GlMeshes> meshes_;
    std::unique_ptr<GlFragmentCounter> counter_;  // while counting
    unsigned litProgram_ = 0, decalProgram_ = 0, spriteProgram_ = 0, plainProgram_ = 0, plainSpriteProgram_ = 0;
    unsigned instanceBuffer_ = 0, spriteVao_ = 0, spriteVbo_ = 0, spriteEbo_ = 0;
    std::vector<float> instanceData_;
    std::vector<SpriteVertex> spriteVertices_;
    std::vector<uint32_t> spriteIndices_;
    std::vector<SpriteRange> spriteRanges_;
    SceneTarget sceneTarget_;
    float renderScale_ = 1;
    FrameStats stats_;
    int64_t frames_ = 0;
};

}  // namespace engine
