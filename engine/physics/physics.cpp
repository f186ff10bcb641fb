/*
 * Passes a raycast to the current physics world; with no world it logs an error and returns an
 * empty list.
 */
#include "engine/physics/physics.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace engine {

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance) {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) {
        Log::error("Physics.raycastAll(): there is no physics world");
        return {};
    }
    return world->raycastAll(ray, maxDistance);
}

}  // namespace engine
