// Whether two collision objects' convex shapes overlap (touching does not
// count). Works on the stack, so trigger pairs cost no allocation and leave
// no contact manifold behind for the solver to walk.
#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine::detail {

bool shapesOverlap(const btCollisionObject& a, const btCollisionObject& b);

}  // namespace engine::detail
