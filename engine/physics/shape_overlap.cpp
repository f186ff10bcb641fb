#include "engine/physics/shape_overlap.h"
#include <algorithm>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace engine::detail {

namespace {

// A ball against a capsule: the distance from the ball's centre to the
// capsule's segment.
bool sphereCapsule(const btCollisionObject& sphere, const btCollisionObject& capsule) {
    const auto& s = static_cast<const btSphereShape&>(*sphere.getCollisionShape());
    const auto& c = static_cast<const btCapsuleShape&>(*capsule.getCollisionShape());
    const btTransform& t = capsule.getWorldTransform();
    btVector3 local = t.invXform(sphere.getWorldTransform().getOrigin());
    int axis = c.getUpAxis();
    local[axis] = std::clamp(local[axis], -c.getHalfHeight(), c.getHalfHeight());
    btVector3 nearest = t(local);
    btScalar reach = s.getRadius() + c.getRadius();
    return nearest.distance2(sphere.getWorldTransform().getOrigin()) < reach * reach;
}

// A ball against a box: the distance from the ball's centre to the box.
bool sphereBox(const btCollisionObject& sphere, const btCollisionObject& box) {
    const auto& s = static_cast<const btSphereShape&>(*sphere.getCollisionShape());
    const auto& b = static_cast<const btBoxShape&>(*box.getCollisionShape());
    const btTransform& t = box.getWorldTransform();
    btVector3 centre = t.invXform(sphere.getWorldTransform().getOrigin());
    btVector3 half = b.getHalfExtentsWithMargin();
    btVector3 nearest(std::clamp(centre.x(), -half.x(), half.x()), std::clamp(centre.y(), -half.y(), half.y()),
                      std::clamp(centre.z(), -half.z(), half.z()));
    return nearest.distance2(centre) < s.getRadius() * s.getRadius();
}

}  // namespace

bool shapesOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    const btCollisionShape* shapeA = a.getCollisionShape();
    const btCollisionShape* shapeB = b.getCollisionShape();
    int typeA = shapeA->getShapeType(), typeB = shapeB->getShapeType();
    // A ball against a capsule or a box is common (figures' bodies, walls,
    // barrels) and needs only a distance, not the general solver.
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == CAPSULE_SHAPE_PROXYTYPE) return sphereCapsule(a, b);
    if (typeB == SPHERE_SHAPE_PROXYTYPE && typeA == CAPSULE_SHAPE_PROXYTYPE) return sphereCapsule(b, a);
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE) return sphereBox(a, b);
    if (typeB == SPHERE_SHAPE_PROXYTYPE && typeA == BOX_SHAPE_PROXYTYPE) return sphereBox(b, a);
    // Ball against ball is the common case among figures: no GJK needed.
    if (shapeA->getShapeType() == SPHERE_SHAPE_PROXYTYPE && shapeB->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        btScalar reach = static_cast<const btSphereShape*>(shapeA)->getRadius() +
                         static_cast<const btSphereShape*>(shapeB)->getRadius();
        return a.getWorldTransform().getOrigin().distance2(b.getWorldTransform().getOrigin()) < reach * reach;
    }
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector gjk(static_cast<const btConvexShape*>(shapeA), static_cast<const btConvexShape*>(shapeB),
                          &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = a.getWorldTransform();
    input.m_transformB = b.getWorldTransform();
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    return result.m_hasResult && result.m_distance < 0;
}

}  // namespace engine::detail
