/*
 * Finds the topmost hit by walking canvases and their trees backwards through the drawing order
 * and stopping at the first match. raycast() sorts the enabled canvases, converts the point to
 * each one's units and calls topmostIn(), which tries children before the object itself. The rects
 * tested are those the canvas layout last wrote, so layout must have run first. Both forms of the
 * point are passed down: canvas units for rects, pixels for filters.
 */
#include "engine/ui/ui_raycast.h"
#include <algorithm>
#include <vector>
#include "engine/core/component_guard.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/elements.h"

namespace engine::ui {

namespace {

// An Image that does not qualify does not rule the object out; its Text is still tried.
bool isRaycastGraphic(const GameObject& object) {
    auto* image = object.getComponent<Image>();
    if (image && image->enabled() && image->raycastTarget) return true;
    auto* text = object.getComponent<Text>();
    return text && text->enabled() && text->raycastTarget;
}

// A filter that fails counts as a miss.
bool filtersAccept(const GameObject& object, Vec2 screenPoint) {
    for (const auto& c : object.components()) {
        auto* filter = dynamic_cast<HitTestFilter*>(c.get());
        if (!filter || !c->enabled()) continue;
        // Stays false when the guarded call ends before the assignment.
        bool valid = false;
        c->guardedCall(ComponentCall::IsRaycastLocationValid,
                       [&] { valid = filter->isRaycastLocationValid(screenPoint); });
        if (!valid) return false;
    }
    return true;
}

bool blocksRaycasts(const GameObject& object) {
    for (auto* group : object.getComponents<CanvasGroup>())
        if (group->enabled() && !group->blocksRaycasts) return false;
    return true;
}

// Searches in reverse drawing order, so the first hit is the topmost.
GameObject* topmostIn(GameObject& object, Vec2 canvasPoint, Vec2 screenPoint) {
    // Tested on the way down, so one inactive object or one group that lets the pointer through
    // cuts off its whole subtree.
    if (!object.activeInHierarchy() || object.isDestroyRequested() || !blocksRaycasts(object)) return nullptr;
    // The canvas object needs no rect of its own; any other object without
    // one is not part of the user interface.
    auto* rt = object.getComponent<RectTransform>();
    if (!rt && !object.getComponent<Canvas>()) return nullptr;
    const auto& children = object.transform().children();
    // Children are searched even when the point is outside this object's rect, so an element
    // sticking out of its parent can be hit.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = topmostIn((*it)->gameObject(), canvasPoint, screenPoint)) return hit;
    // Filters are asked last, only for a graphic whose rect contains the point.
    if (rt && isRaycastGraphic(object) && rt->rect.contains(canvasPoint.x, canvasPoint.y) &&
        filtersAccept(object, screenPoint))
        return &object;
    return nullptr;
}

}  // namespace

GameObject* raycast(Scene& scene, Vec2 screenPoint) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : scene.findAll<Canvas>())
        if (c->enabled()) canvases.push_back(c);
    // Stable, so equal orders keep the order findAll gave. Orders 0, 5, 5 are then tried from the
    // back: the second 5, the first 5, then 0.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        Vec2 canvasPoint = canvas.screenToCanvas(screenPoint);
        if (GameObject* hit = topmostIn(canvas.gameObject(), canvasPoint, screenPoint)) return hit;
    }
    return nullptr;
}

bool isInteractable(const GameObject& object) {
    // Climbs past the canvas to the root. raycast() does not ask this, so an element that is not
    // interactable still covers what lies behind it.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (auto* group : t->gameObject().getComponents<CanvasGroup>())
            if (group->enabled() && !group->interactable) return false;
    return true;
}

}  // namespace engine::ui
