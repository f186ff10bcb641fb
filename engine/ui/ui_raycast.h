// Finds the user-interface element under a screen point.
#pragma once
#include "engine/math/vec.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {

// The topmost element under `screenPoint` (pixels), or null. Canvases are
// taken by sorting order, then hierarchy order; inside a canvas later
// siblings and children draw on top. An element is a candidate when it is
// active and not about to be destroyed, carries an enabled Image or Text with raycastTarget, its rect
// contains the point, every enabled HitTestFilter on it accepts the point
// and no CanvasGroup from its canvas down turns blocksRaycasts off.
GameObject* raycast(Scene& scene, Vec2 screenPoint);

// Whether handlers on `object` may get events: no enabled CanvasGroup on it
// or its ancestors has interactable off.
bool isInteractable(const GameObject& object);

}  // namespace engine::ui
