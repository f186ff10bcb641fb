// Builds user-interface objects in code (tests, overlays made at run time).
#pragma once
#include <string>

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace engine::ui {

// A root object with a Canvas and a RectTransform covering the canvas.
GameObject& makeCanvas(Scene& scene, const std::string& name, int sortingOrder = 0);

// An element stretched over its parent with a plain raycast-target Image;
// move it by changing its RectTransform.
GameObject& makePanel(Scene& scene, Transform& parent, const std::string& name);

}  // namespace engine::ui
