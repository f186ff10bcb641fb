/*
 * Flattens the enabled canvases into a list of image and text draws in painting order, back to
 * front. Each object tree is walked parent first, carrying the group transparency down and
 * converting laid-out rectangles to screen pixels, so the resulting items stand without the
 * hierarchy.
 */
#include "engine/window/canvas_ui_source.h"
#include <algorithm>
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/elements.h"

namespace engine {

namespace {

UiTextAlign alignOf(TextAlign a) {
    switch (a) {
        case TextAlign::Left: return UiTextAlign::Left;
        case TextAlign::Right: return UiTextAlign::Right;
        case TextAlign::Center: return UiTextAlign::Center;
    }
    return UiTextAlign::Center;
}

Color faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// alpha is passed by value, so a group dims its own subtree and not the siblings visited after it.
void collectTree(const GameObject& object, const Canvas& canvas, float alpha, UiDrawList& out) {
    if (!object.activeInHierarchy() || object.isDestroyRequested()) return;
    auto* rt = object.getComponent<RectTransform>();
    // Only the canvas object may lack a rect: anything else without one is not UI.
    if (!rt && &object != &canvas.gameObject()) return;
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25 of the colour's own alpha.
    for (auto* group : object.getComponents<CanvasGroup>())
        if (group->enabled()) alpha *= group->alpha;
    // The product stays zero further down, so the whole subtree is skipped.
    if (alpha <= 0) return;
    if (rt) {
        Rect rect = canvas.canvasToScreen(rt->rect);
        float scale = canvas.scaleFactor();
        // The image goes first so that text on the same object is painted over it.
        if (auto* image = object.getComponent<Image>(); image && image->enabled())
            out.items.push_back(
                UiImageDraw{rect, image->sprite, faded(image->color, alpha), image->type == ImageType::Sliced, scale});
        if (auto* text = object.getComponent<Text>(); text && text->enabled())
            out.items.push_back(
                UiTextDraw{rect, text->text, text->fontSize * scale, faded(text->color, alpha), alignOf(text->align)});
    }
    for (const Transform* child : object.transform().children()) collectTree(child->gameObject(), canvas, alpha, out);
}

}  // namespace

void CanvasUiSource::collectUi(UiDrawList& out) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : scene_.findAll<Canvas>())
        if (c->enabled()) canvases.push_back(c);
    // Canvases of equal sortingOrder keep the order in which they were found, so the one painted
    // last is the one ui::raycast tries first.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : canvases) {
        // Game code may have moved elements since the UI system's layout.
        canvas->layout();
        collectTree(canvas->gameObject(), *canvas, 1, out);
    }
}

}  // namespace engine
