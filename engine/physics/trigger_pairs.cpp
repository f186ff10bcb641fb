/*
 * Tells when two colliders, at least one of them a trigger, begin to overlap. For each broadphase
 * pair the near callback asks the layer table first, then leaves pairs without a trigger to Bullet
 * and tests the others itself. The pair's algorithm object remembers the last result, so a contact
 * is recorded only on the change from apart to overlapping. Contacts gather in the dispatcher
 * until takeContacts() hands them over.
 */
#include "engine/physics/trigger_pairs.h"
#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <new>
#include "engine/physics/collider.h"
#include "engine/physics/shape_overlap.h"

namespace engine::detail {

namespace {

Collider* colliderOf(const btCollisionObject& object) { return static_cast<Collider*>(object.getUserPointer()); }

// Overlap state of one trigger pair, owned by Bullet's broadphase pair.
class TriggerPairAlgorithm final : public btCollisionAlgorithm {
public:
    explicit TriggerPairAlgorithm(TriggerDispatcher& dispatcher)
        : btCollisionAlgorithm(btCollisionAlgorithmConstructionInfo(&dispatcher, 0)), owner_(dispatcher) {}

    // Bullet frees pair algorithms with freeCollisionAlgorithm(), which
    // gives memory from outside its pool back with btAlignedFree().
    static TriggerPairAlgorithm* create(TriggerDispatcher& dispatcher) {
        void* memory = btAlignedAlloc(sizeof(TriggerPairAlgorithm), alignof(TriggerPairAlgorithm));
        return new (memory) TriggerPairAlgorithm(dispatcher);
    }

    void update(const btCollisionObject& a, const btCollisionObject& b) {
        bool now = shapesOverlap(a, b);
        // Results of no, yes, yes, no, yes over five tests record two contacts, at the second and
        // the fifth.
        if (now && !overlapping_) owner_.recordContact(a, b);
        overlapping_ = now;
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                          btManifoldResult*) override {
        update(*a->getCollisionObject(), *b->getCollisionObject());
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // A fraction of 1 means the whole motion is free, so a trigger does not cut a body's
        // movement short.
        return 1;
    }
    // Trigger contacts never reach the solver.
    void getAllContactManifolds(btManifoldArray&) override {}

private:
    TriggerDispatcher& owner_;
    bool overlapping_ = false;
};

void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info) {
    // A pair made before one side changed layer, now kept apart by the table.
    auto& dispatcher = static_cast<TriggerDispatcher&>(base);
    if (!dispatcher.pairFilter().needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1)) return;
    int groups = pair.m_pProxy0->m_collisionFilterGroup | pair.m_pProxy1->m_collisionFilterGroup;
    if (!(groups & TriggerGroup)) {
        btCollisionDispatcher::defaultNearCallback(pair, base, info);
        return;
    }
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // A new pair falls through to update() even if neither side moved, since it has no earlier
    // state to rely on.
    if (!pair.m_algorithm)
        pair.m_algorithm = TriggerPairAlgorithm::create(dispatcher);
    else if (!dispatcher.movedThisStep(*a) && !dispatcher.movedThisStep(*b))
        return;  // nothing moved: the overlap state of the last step still holds
    static_cast<TriggerPairAlgorithm*>(pair.m_algorithm)->update(*a, *b);
}

}  // namespace

void LayerPairFilter::set(int a, int b, bool collide) {
    // Layers must be 0 to 31. Both rows are written because collide() reads only its first
    // argument's row and a pair may arrive in either order.
    uint32_t bitA = 1u << a, bitB = 1u << b;
    auto& rowA = rows_[static_cast<size_t>(a)];
    auto& rowB = rows_[static_cast<size_t>(b)];
    rowA = collide ? rowA | bitB : rowA & ~bitB;
    rowB = collide ? rowB | bitA : rowB & ~bitA;
}

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    // The shift drops the three kind bits: a trigger on layer 5 has group 4 | 5 << 3 = 44, and 44
    // >> 3 is 5.
    return collide(a->m_collisionFilterGroup >> LAYER_SHIFT, b->m_collisionFilterGroup >> LAYER_SHIFT);
}

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* configuration, const LayerPairFilter& pairFilter)
    : btCollisionDispatcher(configuration), pairFilter_(pairFilter) {
    // nearCallback casts its dispatcher to TriggerDispatcher, which holds because it is installed
    // only here.
    setNearCallback(&nearCallback);
}

void TriggerDispatcher::recordContact(const btCollisionObject& a, const btCollisionObject& b) {
    contacts_.push_back({colliderOf(a), colliderOf(b)});
}

void TriggerDispatcher::takeContacts(std::vector<TriggerContact>& out) {
    // Clearing before the swap leaves contacts_ empty but with the capacity of `out`, so a caller
    // that passes the same vector each time lets two buffers alternate.
    out.clear();
    out.swap(contacts_);
}

}  // namespace engine::detail
