#include "engine/render/camera.h"
#include <cmath>
#include "engine/core/enabled_components.h"
#include "engine/core/time.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"

namespace engine {

Ray Camera::screenPointToRay(Vec2 p) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float tanHalf = std::tan(fieldOfView * 0.5f * mathf::DEG2RAD);
    float nx = (p.x / w) * 2 - 1, ny = (p.y / h) * 2 - 1;
    Vec3 local{nx * tanHalf * (w / h), ny * tanHalf, 1};
    Ray r;
    r.origin = transform().position();
    r.direction = transform().rotation() * local.normalized();
    return r;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Vec3 local = transform().rotation().inverse() * (world - transform().position());
    float tanHalf = std::tan(fieldOfView * 0.5f * mathf::DEG2RAD);
    if (local.z <= 1e-6f) return {-1, -1, local.z};
    float nx = local.x / (local.z * tanHalf * (w / h)), ny = local.y / (local.z * tanHalf);
    return {(nx + 1) * 0.5f * w, (ny + 1) * 0.5f * h, local.z};
}

Camera* Camera::main(const Scene& scene) {
    // The registry keeps no order; each camera notes when it was enabled.
    Camera* best = nullptr;
    for (Camera* c : EnabledComponents<Camera>::all())
        if (&c->scene() == &scene && (!best || c->enabledOrder_ > best->enabledOrder_)) best = c;
    return best;
}

void Camera::onEnable() {
    static uint64_t counter = 0;
    enabledOrder_ = ++counter;
    EnabledComponents<Camera>::add(this);
}

void Camera::onDisable() { EnabledComponents<Camera>::remove(this); }

}  // namespace engine
