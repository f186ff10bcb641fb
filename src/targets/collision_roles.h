// The parts colliders play in the game's physics, as collider layers, and
// which parts meet. A figure's balls at rest (and the magazine's) are the
// crowd: they meet only what reacts to them or to what they belong to, a
// fired ball, the obstacles that break under a figure, barrels and
// fragments; never one another, the walls or the figures' own bodies, which
// saves the physics a pair for every two neighbouring balls.
#pragma once

namespace engine {
class GameObject;
class Collider;
class PhysicsWorld;
}  // namespace engine

namespace popshot {

enum class CollisionRole : int { Default = 0, Crowd = 1, Scenery = 2, FigureBody = 3 };

void setCollisionRole(engine::Collider& collider, CollisionRole role);
// Every collider on the object and under it, inactive ones included.
void setCollisionRole(engine::GameObject& object, CollisionRole role);
// The pairing table of the roles.
void applyCollisionRoles(engine::PhysicsWorld& world);

}  // namespace popshot
