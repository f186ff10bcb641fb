/*
 * Turns a collider's size fields and a world scale into non-negative sizes, so mirrored scales
 * give the same volume.
 */
#include "engine/physics/collider_dimensions.h"
#include <algorithm>
#include <cmath>
#include "engine/physics/collider.h"

namespace engine::detail {

namespace {
Vec3 magnitude(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

float worldRadius(const SphereCollider& sphere, Vec3 scale) {
    Vec3 s = magnitude(scale);
    // A ball cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) gives 1.5.
    return std::fabs(sphere.radius) * std::max({s.x, s.y, s.z});
}

Vec3 worldHalfExtents(const BoxCollider& box, Vec3 scale) { return magnitude(engine::scale(box.size, scale)) * 0.5f; }

CapsuleDimensions worldCapsule(const CapsuleCollider& capsule, Vec3 scale) {
    CapsuleDimensions d;
    d.axis = capsule.direction >= 0 && capsule.direction <= 2 ? capsule.direction : 1;
    Vec3 s = magnitude(scale);
    float across = std::max(s[(d.axis + 1) % 3], s[(d.axis + 2) % 3]);
    d.radius = std::fabs(capsule.radius) * across;
    // Height 2 and radius 0.5 at scale 1 leave 0.5; a height below the diameter leaves 0, a ball.
    d.halfSegment = std::max(0.0f, std::fabs(capsule.height) * s[d.axis] * 0.5f - d.radius);
    return d;
}

}  // namespace engine::detail
