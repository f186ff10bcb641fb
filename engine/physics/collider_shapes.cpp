/*
 * Picks a builder by the collider's concrete type, checks the size fields, and makes the matching
 * Bullet shape from the shared world-space dimensions. Whatever fails a check is logged and yields
 * null, so callers must handle a missing shape. The checks look at the unscaled fields; a negative
 * world scale passes, since the dimensions take magnitudes.
 */
#include "engine/physics/collider_shapes.h"
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <cmath>
#include <string>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_dimensions.h"

namespace engine::detail {

namespace {

// Zero is allowed. The finite test is what stops infinity; NaN fails both tests.
bool validSize(float v) { return std::isfinite(v) && v >= 0; }

void reportBad(const Collider& collider, const std::string& what) {
    Log::error(std::string(collider.typeName()) + " on '" + collider.gameObject().name() + "': " + what +
               "; it takes no part in physics until fixed");
}

std::unique_ptr<btCollisionShape> sphereShape(const SphereCollider& sphere, Vec3 scale) {
    if (!validSize(sphere.radius)) {
        reportBad(sphere, "radius must be a number >= 0, got " + std::to_string(sphere.radius));
        return nullptr;
    }
    return std::make_unique<btSphereShape>(worldRadius(sphere, scale));
}

std::unique_ptr<btCollisionShape> boxShape(const BoxCollider& box, Vec3 scale) {
    if (!validSize(box.size.x) || !validSize(box.size.y) || !validSize(box.size.z)) {
        reportBad(box, "size must have components >= 0, got (" + std::to_string(box.size.x) + ", " +
                           std::to_string(box.size.y) + ", " + std::to_string(box.size.z) + ")");
        return nullptr;
    }
    Vec3 half = worldHalfExtents(box, scale);
    auto shape = std::make_unique<btBoxShape>(toBullet(half));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    float thinnest = std::min({half.x, half.y, half.z});
    // Caps the margin at a quarter of the thinnest half extent: a half extent of 0.02 allows at
    // most 0.005, and a flat box with a zero side gets a margin of 0.
    shape->setMargin(std::min(shape->getMargin(), thinnest * 0.25f));
    return shape;
}

std::unique_ptr<btCollisionShape> capsuleShape(const CapsuleCollider& capsule, Vec3 scale) {
    if (!validSize(capsule.radius) || !validSize(capsule.height)) {
        reportBad(capsule, "radius and height must be numbers >= 0, got " + std::to_string(capsule.radius) + " and " +
                               std::to_string(capsule.height));
        return nullptr;
    }
    // Must come before worldCapsule(), which quietly takes y for a direction out of range and
    // would hide the mistake.
    if (capsule.direction < 0 || capsule.direction > 2) {
        reportBad(capsule, "direction must be 0 (x), 1 (y) or 2 (z), got " + std::to_string(capsule.direction));
        return nullptr;
    }
    CapsuleDimensions d = worldCapsule(capsule, scale);
    // Bullet wants the distance between the cap centres, not the full height: radius 0.5 and
    // height 2 at scale 1 pass 1 here.
    float segment = d.halfSegment * 2;
    switch (d.axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(d.radius, segment);
        case 2: return std::make_unique<btCapsuleShapeZ>(d.radius, segment);
        // Axis 1: Bullet's plain capsule stands along y.
        default: return std::make_unique<btCapsuleShape>(d.radius, segment);
    }
}

}  // namespace

std::unique_ptr<btCollisionShape> makeShape(const Collider& collider, Vec3 scale) {
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) return sphereShape(*sphere, scale);
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) return boxShape(*box, scale);
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) return capsuleShape(*capsule, scale);
    // Reached by a collider type that derives from none of the three above.
    reportBad(collider, "this collider type has no physics shape");
    return nullptr;
}

}  // namespace engine::detail
