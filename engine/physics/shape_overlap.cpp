#include "engine/physics/shape_overlap.h"
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <algorithm>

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

// The ends of a capsule's segment in the world, and its radius.
btScalar capsuleSegment(const btCollisionObject& object, btVector3& from, btVector3& to) {
    const auto& c = static_cast<const btCapsuleShape&>(*object.getCollisionShape());
    btVector3 half(0, 0, 0);
    half[c.getUpAxis()] = c.getHalfHeight();
    const btTransform& t = object.getWorldTransform();
    from = t(-half);
    to = t(half);
    return c.getRadius();
}

// A capsule against a capsule: the distance between their segments (the
// closest points of two segments, clamped to their ends).
bool capsuleCapsule(const btCollisionObject& a, const btCollisionObject& b) {
    btVector3 p1, q1, p2, q2;
    btScalar reach = capsuleSegment(a, p1, q1) + capsuleSegment(b, p2, q2);
    btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    btScalar lengthA = d1.length2(), lengthB = d2.length2(), f = d2.dot(r);
    btScalar s = 0, t = 0;
    if (lengthA <= SIMD_EPSILON) {
        if (lengthB > SIMD_EPSILON) t = std::clamp(f / lengthB, btScalar(0), btScalar(1));
    } else {
        btScalar c = d1.dot(r);
        if (lengthB <= SIMD_EPSILON) {
            s = std::clamp(-c / lengthA, btScalar(0), btScalar(1));
        } else {
            btScalar along = d1.dot(d2), denominator = lengthA * lengthB - along * along;
            if (denominator > 0) s = std::clamp((along * f - c * lengthB) / denominator, btScalar(0), btScalar(1));
            t = (along * s + f) / lengthB;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / lengthA, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((along - c) / lengthA, btScalar(0), btScalar(1));
            }
        }
    }
    return (p1 + d1 * s).distance2(p2 + d2 * t) < reach * reach;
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
    // Capsules side by side, as bodies standing close together are.
    if (typeA == CAPSULE_SHAPE_PROXYTYPE && typeB == CAPSULE_SHAPE_PROXYTYPE) return capsuleCapsule(a, b);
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
