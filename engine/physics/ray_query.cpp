#include "engine/physics/ray_query.h"
#include <algorithm>
#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine::detail {

namespace {

// The cast's segment, with what every test of it needs worked out once.
struct Segment {
    Segment(const btVector3& from, const btVector3& to) : from(from), to(to) {
        btVector3 d = to - from;
        length = d.length();
        direction = d / length;
        for (int i = 0; i < 3; ++i) inverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
        fromPose.setIdentity();
        fromPose.setOrigin(from);
        toPose.setIdentity();
        toPose.setOrigin(to);
#ifdef __SSE2__
        from4 = _mm_setr_ps(from.x(), from.y(), from.z(), 0);
        inverse4 = _mm_setr_ps(inverse.x(), inverse.y(), inverse.z(), 0);
        axes = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
        start4 = _mm_setr_ps(0, 0, 0, 0);
        end4 = _mm_setr_ps(0, 0, 0, length);
#endif
    }

    // The slab test against a tree node's box, without branches until the
    // answer: which boxes a ray crosses is hard to guess, and a mispredicted
    // branch costs as much as the arithmetic. The segment crosses the box if
    // it enters every slab, and no sooner than its start, before it leaves
    // any, and no later than its end.
    bool crosses(const btDbvtAabbMm& box) const {
#ifdef __SSE2__
        // The three axes at once; the fourth lane carries the start and the end.
        __m128 t1 = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(&box.Mins()[0]), from4), inverse4);
        __m128 t2 = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(&box.Maxs()[0]), from4), inverse4);
        __m128 enter = _mm_or_ps(_mm_and_ps(_mm_min_ps(t1, t2), axes), start4);
        __m128 leave = _mm_or_ps(_mm_and_ps(_mm_max_ps(t1, t2), axes), end4);
        enter = _mm_max_ps(enter, _mm_shuffle_ps(enter, enter, _MM_SHUFFLE(1, 0, 3, 2)));
        enter = _mm_max_ps(enter, _mm_shuffle_ps(enter, enter, _MM_SHUFFLE(2, 3, 0, 1)));
        leave = _mm_min_ps(leave, _mm_shuffle_ps(leave, leave, _MM_SHUFFLE(1, 0, 3, 2)));
        leave = _mm_min_ps(leave, _mm_shuffle_ps(leave, leave, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_comile_ss(enter, leave);
#else
        const btVector3 &lo = box.Mins(), &hi = box.Maxs();
        btScalar x1 = (lo.x() - from.x()) * inverse.x(), x2 = (hi.x() - from.x()) * inverse.x();
        btScalar y1 = (lo.y() - from.y()) * inverse.y(), y2 = (hi.y() - from.y()) * inverse.y();
        btScalar z1 = (lo.z() - from.z()) * inverse.z(), z2 = (hi.z() - from.z()) * inverse.z();
        btScalar enter =
            std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::max(std::min(z1, z2), btScalar(0)));
        btScalar leave = std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::min(std::max(z1, z2), length));
        return enter <= leave;
#endif
    }

    // Where the segment enters the sphere, as the fraction of its length and
    // the surface's normal there; false when it starts inside or on the
    // sphere, passes by or stops short, where Bullet's test meets nothing
    // either.
    bool entersSphere(const btVector3& centre, btScalar radius, btScalar& fraction, btVector3& normal) const {
        btVector3 offset = from - centre;
        btScalar r2 = radius * radius;
        btScalar along = offset.dot(direction);  // negative while the centre lies ahead
        if (along >= 0 || offset.length2() <= r2) return false;
        // The centre's distance from the line, squared: the half chord from
        // it keeps its precision for a small ball far away.
        btScalar miss2 = (offset - direction * along).length2();
        if (miss2 > r2) return false;
        btScalar entry = -along - std::sqrt(r2 - miss2);
        if (entry >= length) return false;
        fraction = entry / length;
        normal = (offset + direction * entry) / radius;
        return true;
    }

    btVector3 from, to, direction, inverse;
    btScalar length;
    btTransform fromPose, toPose;
#ifdef __SSE2__
    __m128 from4, inverse4, axes, start4, end4;
#endif
};

// Bullet's general shapes report here.
struct ContactList final : btCollisionWorld::RayResultCallback {
    explicit ContactList(std::vector<RayContact>& out) : contacts(out) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        contacts.push_back({r.m_collisionObject, normal, r.m_hitFraction});
        return m_closestHitFraction;  // stays 1: every hit counts
    }

    std::vector<RayContact>& contacts;
};

// A leaf the segment crosses: a sphere by the exact test, another shape by
// Bullet's own.
void testLeaf(const Segment& segment, const btBroadphaseProxy* proxy, ContactList& contacts) {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!contacts.needsCollision(object->getBroadphaseHandle())) return;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        RayContact c{object, {}, 0};
        btScalar radius = static_cast<const btSphereShape*>(shape)->getRadius();
        if (segment.entersSphere(object->getWorldTransform().getOrigin(), radius, c.fraction, c.normal))
            contacts.contacts.push_back(c);
    } else {
        btCollisionWorld::rayTestSingle(segment.fromPose, segment.toPose, object, shape, object->getWorldTransform(),
                                        contacts);
    }
}

void walk(const btDbvt& tree, const Segment& segment, ContactList& contacts, std::vector<const btDbvtNode*>& stack) {
    if (!tree.m_root) return;
    // A node goes on the stack once the segment is known to cross it (the
    // root is taken as crossed): its children are tested as it comes off.
    // The stack never holds more than one node per leaf.
    if (stack.size() < static_cast<size_t>(tree.m_leaves) + 1) stack.resize(static_cast<size_t>(tree.m_leaves) + 1);
    const btDbvtNode** top = stack.data();
    *top++ = tree.m_root;
    while (top != stack.data()) {
        const btDbvtNode* node = *--top;
        if (node->isleaf()) {
            testLeaf(segment, static_cast<const btBroadphaseProxy*>(node->data), contacts);
            continue;
        }
        for (const btDbvtNode* child : node->childs)
            if (segment.crosses(child->volume)) *top++ = child;
    }
}

}  // namespace

void castSegment(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                 std::vector<RayContact>& out, std::vector<const btDbvtNode*>& stack) {
    if (from == to) return;
    Segment segment(from, to);
    ContactList contacts(out);
    // Moving objects, then the ones at rest, as Bullet's own ray test.
    for (const btDbvt& tree : broadphase.m_sets) walk(tree, segment, contacts, stack);
}

}  // namespace engine::detail
