/*
 * Converts between screen pixels and world space, and picks the camera a scene is drawn with. Both
 * conversions go through viewWindow(), so they agree with each other and with any projection built
 * from the same window. The window is measured in tangents, that is, on a plane one unit ahead of
 * the camera.
 */
#include "engine/render/camera.h"
#include <algorithm>
#include <cmath>
#include "engine/core/enabled_components.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {
float tanHalf(float degrees) { return std::tan(degrees * 0.5f * mathf::DEG2RAD); }
}  // namespace

Camera::Window Camera::viewWindow(float aspect) const {
    const float tall = tanHalf(fieldOfView);
    float half = tall;
    // With fieldOfView 90, aspect 2 and a limit of 90, tall is 1 and the horizontal tangent 2
    // passes 1, so half becomes 1 / 2 = 0.5.
    if (maxHorizontalFieldOfView > 0 && tall * aspect > tanHalf(maxHorizontalFieldOfView))
        half = tanHalf(maxHorizontalFieldOfView) / aspect;
    // The minimum is capped at tall, so it can undo narrowing but never widen the view past
    // fieldOfView.
    if (minFieldOfView > 0) half = std::max(half, std::min(tall, tanHalf(minFieldOfView)));
    // The centre height sees the same direction before and after narrowing.
    float c = 2 * mathf::clamp01(narrowingCentre) - 1;
    // With narrowingCentre 0, tall 1 and half 0.5, the middle is -0.5 and the bottom edge stays at
    // -1.
    float middle = c * (tall - half);
    return {half, middle, aspect};
}

Ray Camera::screenPointToRay(Vec2 p) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Window v = viewWindow(w / h);
    float nx = (p.x / w) * 2 - 1, ny = (p.y / h) * 2 - 1;
    Vec3 local{nx * v.halfHeight * v.aspect, ny * v.halfHeight + v.centreY, 1};
    Ray r;
    r.origin = transform().position();
    r.direction = transform().rotation() * local.normalized();
    return r;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Vec3 local = transform().rotation().inverse() * (world - transform().position());
    // Points beside or behind the camera cannot be divided by their depth; they get an off-screen
    // position, and z still tells the caller why.
    if (local.z <= 1e-6f) return {-1, -1, local.z};
    Window v = viewWindow(w / h);
    float nx = local.x / (local.z * v.halfHeight * v.aspect);
    float ny = (local.y - v.centreY * local.z) / (local.z * v.halfHeight);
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
    // Enabling a camera again gives it a new, higher number, so it becomes the main one.
    static uint64_t counter = 0;
    enabledOrder_ = ++counter;
    EnabledComponents<Camera>::add(this);
}

void Camera::onDisable() { EnabledComponents<Camera>::remove(this); }

}  // namespace engine
