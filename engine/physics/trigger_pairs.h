// Trigger overlaps inside the Bullet step.
//
// Broadphase groups decide which pairs Bullet even looks at: fixed solids
// (static or kinematic) never meet each other, everything else does, so
// triggers meet kinematic and static colliders too; on top of that, the
// world's pairing table keeps apart the layers that never meet (a crowd of
// resting triggers would otherwise pair with one another). Pairs with a trigger do
// not go to Bullet's solver: the near callback gives each such pair a
// TriggerPairAlgorithm, which lives as long as the broadphase pair, runs the
// narrowphase only when one side moved this step, and records a contact when
// the pair starts to overlap. Bullet drops the pair (and its state) when the
// bounding boxes part or a collider leaves the world.
#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <array>
#include <cstdint>
#include <vector>
#include "engine/core/object.h"

namespace engine {
class Collider;
}

namespace engine::detail {

enum CollisionGroup : int { DynamicGroup = 1, FixedGroup = 2, TriggerGroup = 4 };
inline int collisionMask(int group) { return group == FixedGroup ? DynamicGroup | TriggerGroup : -1; }
// A collider's layer rides in its broadphase group, above the kind bits.
constexpr int LAYER_SHIFT = 3;
inline int broadphaseGroup(int kindGroup, int layer) { return kindGroup | layer << LAYER_SHIFT; }

// Bullet's group and mask test for the kinds, then the pairing table for the
// layers; the table is read whenever the broadphase finds a new pair.
class LayerPairFilter final : public btOverlapFilterCallback {
public:
    static constexpr int LAYER_COUNT = 32;
    LayerPairFilter() { rows_.fill(~0u); }
    void set(int a, int b, bool collide);
    bool collide(int a, int b) const { return rows_[static_cast<size_t>(a)] >> b & 1u; }
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    std::array<uint32_t, LAYER_COUNT> rows_;
};

// A pair that started to overlap during the step. Kept as weak references:
// listeners told about one contact may destroy the colliders of the next.
struct TriggerContact {
    Ref<Collider> first;
    Ref<Collider> second;
};

// The collision object's user pointer is its Collider; its user index holds
// the number of the last step for which it was moved (awake dynamic bodies
// are stamped at every step), so the per-pair test reads one int a side.
class TriggerDispatcher final : public btCollisionDispatcher {
public:
    TriggerDispatcher(btCollisionConfiguration* configuration, const LayerPairFilter& pairFilter);
    const LayerPairFilter& pairFilter() const { return pairFilter_; }
    void beginStep(int step) { step_ = step; }
    bool movedThisStep(const btCollisionObject& object) const { return object.getUserIndex() == step_; }
    void recordContact(const btCollisionObject& a, const btCollisionObject& b);
    // Contacts recorded since the last call, handed over by swapping with `out`.
    void takeContacts(std::vector<TriggerContact>& out);

private:
    const LayerPairFilter& pairFilter_;
    int step_ = 0;
    std::vector<TriggerContact> contacts_;
};

}  // namespace engine::detail
