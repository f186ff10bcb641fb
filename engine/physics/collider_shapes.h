// Builds the Bullet shape of a collider at a world scale. Bad sizes are
// reported once per build, with the collider's object named, and give no
// shape: such a collider takes no part until it is fixed (shapeChanged()).
#pragma once
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <memory>
#include "engine/math/vec.h"

namespace engine {
class Collider;
}

namespace engine::detail {

std::unique_ptr<btCollisionShape> makeShape(const Collider& collider, Vec3 scale);

}  // namespace engine::detail
