// Casting a segment through the broadphase: spheres (every ball of the game)
// are met by an exact ray-sphere test, other shapes by Bullet's own ray
// test, which casts a point with its general convex solver. The exact test
// gives the hits Bullet's gives: a segment that starts inside or on a
// sphere, or ends before it, meets nothing; one that ends inside it does.
// Only the physics module sees this header.
#pragma once
#include <btBulletCollisionCommon.h>
#include <vector>

namespace engine::detail {

struct RayContact {
    const btCollisionObject* object;
    btVector3 normal;   // world space, unit length
    btScalar fraction;  // of the way from the segment's start to its end
};

// Appends what the segment meets to `out`, walking both of the broadphase's
// trees (the leaves' order is the trees'); `stack` is the walk's room, kept
// by the caller from cast to cast.
void castSegment(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                 std::vector<RayContact>& out, std::vector<const btDbvtNode*>& stack);

}  // namespace engine::detail
