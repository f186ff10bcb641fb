/*
 * Converts between screen pixels and canvas units and places the UI tree from the root down, each
 * object's rectangle being computed from its parent's finished one.
 */
#include "engine/ui/canvas.h"
#include <algorithm>
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/elements.h"

namespace engine {

namespace {

void layoutTree(const GameObject& object, const Rect& parentRect) {
    auto* rt = object.getComponent<RectTransform>();
    if (!rt) return;
    rt->rect = rt->computeRect(parentRect);
    for (Transform* child : object.transform().children()) layoutTree(child->gameObject(), rt->rect);
}

}  // namespace

float Canvas::scaleFactor() const {
    // On a 1920 x 1080 screen the ratios are about 1.78 and 0.5625; the smaller wins, and size()
    // gives about 3413 x 1920 units.
    float s = std::min(static_cast<float>(Screen::width()) / referenceResolution.x,
                       static_cast<float>(Screen::height()) / referenceResolution.y);
    // A screen not sized yet must not make the mapping divide by zero.
    return s > 0 ? s : 1.0f;
}

Vec2 Canvas::size() const {
    return Vec2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())} / scaleFactor();
}

Rect Canvas::canvasToScreen(const Rect& rect) const {
    float s = scaleFactor();
    return {rect.x * s, rect.y * s, rect.width * s, rect.height * s};
}

void Canvas::layout() {
    Vec2 extent = size();
    Rect whole{0, 0, extent.x, extent.y};
    // The root's own rect is set rather than computed, and its children are laid out even when it
    // has no RectTransform.
    if (auto* rt = getComponent<RectTransform>()) rt->rect = whole;
    for (Transform* child : transform().children()) layoutTree(child->gameObject(), whole);
}

}  // namespace engine
