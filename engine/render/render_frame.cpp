#include "engine/render/render_frame.h"

namespace engine {

void RenderFrame::clear() {
    hasCamera = false;
    opaque.clear();
    decals.clear();
    symbols.clear();
    transparent.clear();
    effects.clear();
    ui.clear();
}

int RenderFrame::batchCount() const {
    return static_cast<int>(opaque.size() + decals.size() + symbols.size() + transparent.size() + effects.size() +
                            ui.size());
}

}  // namespace engine
