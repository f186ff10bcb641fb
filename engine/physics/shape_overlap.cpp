#include "engine/physics/shape_overlap.h"
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace engine::detail {

bool shapesOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    const btCollisionShape* shapeA = a.getCollisionShape();
    const btCollisionShape* shapeB = b.getCollisionShape();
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
