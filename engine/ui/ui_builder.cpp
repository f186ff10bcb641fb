/*
 * Creates scene objects and gives them the components that a canvas or a full-size panel needs.
 */
#include "engine/ui/ui_builder.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/elements.h"

namespace engine::ui {

GameObject& makeCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& object = scene.createGameObject(name);
    object.addComponent<RectTransform>();
    object.addComponent<Canvas>().sortingOrder = sortingOrder;
    return object;
}

GameObject& makePanel(Scene& scene, Transform& parent, const std::string& name) {
    GameObject& object = scene.createGameObject(name, &parent);
    auto& rt = object.addComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    // sizeDelta is added to the anchored span, here the whole parent, so zero matches it exactly;
    // the default 100 would overhang by 50 on every side.
    rt.sizeDelta = {0, 0};
    object.addComponent<Image>();
    return object;
}

}  // namespace engine::ui
