// Queries of the physics world.
#pragma once
#include <vector>
#include "engine/core/object.h"
#include "engine/math/ray.h"

namespace engine {

class Collider;

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

class Physics {
public:
    // Every collider the ray meets within maxDistance, triggers included,
    // nearest first; colliders met at the same distance come in the order
    // they are listed in the physics world (the order they joined it, a
    // leaving collider's place taken by the last one).
    static std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance);
};

}  // namespace engine
