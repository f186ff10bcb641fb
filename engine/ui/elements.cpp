/*
 * Computes an element's rectangle from its parent's, and can set an image element's size from its
 * sprite.
 */
#include "engine/ui/elements.h"
#include "engine/core/game_object.h"

namespace engine {

void Image::setNativeSize() {
    if (!sprite) return;
    // sizeDelta is added to the anchor span, so the result equals the sprite's size only where the
    // two anchors coincide.
    if (auto* rt = getComponent<RectTransform>()) rt->sizeDelta = {sprite->rect.width, sprite->rect.height};
}

namespace {
Rect place(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta, Vec2 pivot) {
    Vec2 spanMin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vec2 spanMax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    Vec2 span = spanMax - spanMin;
    Vec2 size = span + sizeDelta;
    // With parent (0, 0, 200, 100), default anchors and pivot, and sizeDelta (100, 100), the span
    // is zero, this point is (100, 50) and the corner (50, 0).
    Vec2 pivotPoint = spanMin + Vec2{span.x * pivot.x, span.y * pivot.y} + anchoredPosition;
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}
}  // namespace

Rect RectPlacement::computeRect(const Rect& parent) const {
    return place(parent, anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot);
}

}  // namespace engine
