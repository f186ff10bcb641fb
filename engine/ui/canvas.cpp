/*
 * Works out how many pixels one canvas unit spans and places the UI tree in those units. layout()
 * gives the canvas object the whole screen as its rect, then layoutTree() goes from parent to
 * child, because a child's rect is computed from its parent's finished one. Sizes and conversions
 * all go through scaleFactor(), so they agree while the screen size stays the same.
 */
#include "engine/ui/canvas.h"
#include <algorithm>
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/elements.h"

namespace engine {

namespace {

void layoutTree(const GameObject& object, const Rect& parentRect, bool landscape) {
    auto* rt = object.getComponent<RectTransform>();
    if (!rt) return;
    const auto* side = landscape ? object.getComponent<LandscapeRect>() : nullptr;
    // Either placement writes the same RectTransform::rect, so its readers need not know which was
    // used.
    rt->rect = side ? side->computeRect(parentRect) : rt->computeRect(parentRect);
    for (Transform* child : object.transform().children()) layoutTree(child->gameObject(), rt->rect, landscape);
}

}  // namespace

float Canvas::scaleFactor() const {
    auto width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    // A 1920 x 1080 screen gives 1080 / 1080 = 1 here, but min(1.78, 0.5625) = 0.5625 without
    // scaleByShortSide.
    float s = scaleByShortSide ? std::min(width, height) / REFERENCE_RESOLUTION.x
                               : std::min(width / REFERENCE_RESOLUTION.x, height / REFERENCE_RESOLUTION.y);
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
    if (auto* rt = getComponent<RectTransform>()) rt->rect = whole;
    bool landscape = Screen::width() > Screen::height();
    for (Transform* child : transform().children()) layoutTree(child->gameObject(), whole, landscape);
}

}  // namespace engine
