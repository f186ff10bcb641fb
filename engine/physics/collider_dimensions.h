// World-space sizes of the collider shapes for a given world scale: shared by
// the Bullet shapes and closestPoint(), so both see the same volume. Negative
// sizes count by their magnitude here; the shape builder reports them.
#pragma once
#include "engine/math/vec.h"

namespace engine {

class SphereCollider;
class BoxCollider;
class CapsuleCollider;

namespace detail {

float worldRadius(const SphereCollider& sphere, Vec3 scale);
Vec3 worldHalfExtents(const BoxCollider& box, Vec3 scale);

struct CapsuleDimensions {
    int axis = 1;  // 0 x, 1 y, 2 z in the object's frame
    float radius = 0;
    float halfSegment = 0;  // half the distance between the cap centres
};
CapsuleDimensions worldCapsule(const CapsuleCollider& capsule, Vec3 scale);

}  // namespace detail
}  // namespace engine
