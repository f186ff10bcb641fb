/*
 * Colliders join the current physics world when enabled, leave it when disabled or destroyed, and
 * ask it for a rebuild when their shape changes. Without a current world those calls skip the
 * world. The closest-point queries need no world: they read the transform and the scaled sizes at
 * the time of the call. Sphere and capsule both end in the nearest point on a ball, the box in a
 * clamp within its own frame.
 */
#include "engine/physics/collider.h"
#include <algorithm>
#include <cmath>
#include "engine/core/transform.h"
#include "engine/physics/collider_dimensions.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Collider::onEnable() {
    if (auto* world = PhysicsWorld::current()) world->add(*this);
}

void Collider::onDisable() {
    if (auto* world = PhysicsWorld::current()) world->remove(*this);
}

void Collider::onDestroy() { onDisable(); }

void Collider::shapeChanged() {
    ++shapeVersion_;
    if (auto* world = PhysicsWorld::current()) world->rebuild(*this);
}

namespace {

// The point of the ball (c, r) nearest to p.
Vec3 nearestOnBall(Vec3 c, float r, Vec3 p) {
    Vec3 d = p - c;
    float len = d.length();
    // Also keeps a zero length out of the division below.
    if (len <= r) return p;
    return c + d * (r / len);
}

Vec3 unitAxis(int axis) {
    Vec3 v;
    v[axis] = 1;
    return v;
}

}  // namespace

Vec3 SphereCollider::closestPoint(Vec3 point) const {
    const Transform& t = transform();
    return nearestOnBall(t.transformPoint(center), detail::worldRadius(*this, t.lossyScale()), point);
}

Vec3 BoxCollider::closestPoint(Vec3 point) const {
    const Transform& t = transform();
    Vec3 c = t.transformPoint(center);
    Quat rotation = t.rotation();
    Vec3 half = detail::worldHalfExtents(*this, t.lossyScale());
    Vec3 local = rotation.inverse() * (point - c);
    Vec3 clamped{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                 std::clamp(local.z, -half.z, half.z)};
    // Hands an inside point back exactly, without rounding from the rotation there and back.
    if (clamped == local) return point;
    return c + rotation * clamped;
}

Vec3 CapsuleCollider::closestPoint(Vec3 point) const {
    const Transform& t = transform();
    detail::CapsuleDimensions d = detail::worldCapsule(*this, t.lossyScale());
    Vec3 c = t.transformPoint(center);
    Vec3 axis = t.rotation() * unitAxis(d.axis);
    float along = std::clamp(dot(point - c, axis), -d.halfSegment, d.halfSegment);
    return nearestOnBall(c + axis * along, d.radius, point);
}

}  // namespace engine
