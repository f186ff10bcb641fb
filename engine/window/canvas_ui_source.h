// Draws the engine/ui canvases: every enabled Canvas, lowest sortingOrder
// first, each laid out afresh, its elements in hierarchy order (parents
// under children). Canvas units become pixels by the canvas's scale; a
// CanvasGroup's alpha multiplies everything under it.
#pragma once
#include "engine/core/scene.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

class CanvasUiSource : public UiSource {
public:
    explicit CanvasUiSource(const Scene& scene) : scene_(scene) {}
    void collectUi(UiDrawList& out) override;

private:
    const Scene& scene_;
};

}  // namespace engine
