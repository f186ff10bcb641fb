/*
 * Stores a role as a collider's layer number and turns off the layer pairs that the crowd doesn't
 * need.
 */
#include "src/targets/collision_roles.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace popshot {

void setCollisionRole(engine::Collider& collider, CollisionRole role) { collider.layer = static_cast<int>(role); }

void setCollisionRole(engine::GameObject& object, CollisionRole role) {
    for (engine::Collider* c : object.getComponentsInChildren<engine::Collider>(true)) setCollisionRole(*c, role);
}

void applyCollisionRoles(engine::PhysicsWorld& world) {
    auto crowd = static_cast<int>(CollisionRole::Crowd);
    // Crowd is paired with itself too, so resting balls ignore one another. Pairs not named here
    // keep the world's setting.
    for (CollisionRole apart : {CollisionRole::Crowd, CollisionRole::Scenery, CollisionRole::FigureBody})
        world.setLayersCollide(crowd, static_cast<int>(apart), false);
}

}  // namespace popshot
