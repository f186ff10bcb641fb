// Gathers a RenderFrame: what the scene's main camera sees, grouped into as
// few batches as the draw order allows, and the UI's draw list.
//
// Meshes: a renderer's first material is its colour; it is opaque unless its
// alpha is below 1 or it is marked transparent, and invisible at alpha 0.
// A mesh whose bounding ball lies wholly outside the view is left out.
// Opaque instances are grouped by (mesh, texture) across materials, the
// colour going per instance, and drawn front to back: batches in the order
// of their nearest instance, each batch's instances nearest first (by the
// distance of the object's position). A sphere at most SMALL_SPHERE_RADIUS
// pixels in radius on screen takes the coarser sphere mesh, its decals too:
// its batches are apart from the finer ones'. Every further material is a decal drawn on the
// same mesh, faded with the first. Transparent renderers are sorted back to
// front, their decals right after them.
#pragma once
#include "engine/core/scene.h"
#include "engine/render/render_frame.h"
#include "engine/render/scene_overlay.h"
#include "engine/render/text_cache.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

class FrameBuilder {
public:
    // Pixel size world texts are rasterised at, whatever their world size.
    static constexpr int WORLD_TEXT_PIXELS = 64;
    // Up to this radius on screen (pixels) the coarser sphere's outline
    // strays from the circle by under half a pixel.
    static constexpr float SMALL_SPHERE_RADIUS = 12;

    explicit FrameBuilder(TextCache& text) : text_(text) {}

    // Clears `out` and fills its view and 3D batches for a screen of
    // width x height pixels, with the sprites of `overlay` (when given);
    // hasCamera stays false without an enabled camera.
    void buildScene(const Scene& scene, int width, int height, RenderFrame& out, SceneOverlay* overlay = nullptr);
    // Fills the UI batches.
    void buildUi(const UiDrawList& list, RenderFrame& out);

private:
    void addMeshes(const Scene& scene, int height, RenderFrame& out);
    void addEffects(const Scene& scene, RenderFrame& out);

    TextCache& text_;
};

}  // namespace engine
