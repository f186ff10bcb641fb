/*
 * Empties the batch lists for the next frame and counts their draw calls; clearing resets
 * hasCamera but leaves the view's old values in place.
 */
#include "engine/render/render_frame.h"

namespace engine {

void RenderFrame::clear() {
    hasCamera = false;
    sky.clear();
    opaque.clear();
    decals.clear();
    overlay.clear();
    transparent.clear();
    effects.clear();
    ui.clear();
}

int RenderFrame::batchCount() const {
    return static_cast<int>(sky.size() + opaque.size() + decals.size() + overlay.size() + transparent.size() +
                            effects.size() + ui.size());
}

}  // namespace engine
