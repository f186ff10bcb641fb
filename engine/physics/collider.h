// Colliders: sphere, box and capsule volumes, solid or trigger. Sizes follow
// the object's world scale. A trigger tells the components on its object
// (those that are TriggerListeners) when another collider starts to overlap it.
// An enabled collider on an active object takes part in the current physics
// world; `center` is in the object's local space. After changing a size
// field of a collider already in the world, call shapeChanged(). Its `layer`
// (0 to PhysicsWorld::LAYER_COUNT - 1) decides, through the world's pairing
// table, which other colliders it can meet at all; a change takes effect at
// the next step.
#pragma once
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/physics/world_entry.h"

namespace engine {

class Collider;
namespace detail {
struct ColliderRecord;
class BulletWorld;
}  // namespace detail

// Implemented by components that want trigger-enter events of the colliders
// on their own object.
class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void onTriggerEnter(Collider& other) = 0;
};

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center;
    int layer = 0;
    template <class V>
    void fields(V& v) {
        v("isTrigger", isTrigger);
        v("center", center);
        v("layer", layer);
    }
    // The point of this collider nearest to `point`; the point itself when
    // it lies inside.
    virtual Vec3 closestPoint(Vec3 point) const = 0;
    // Bumped whenever the shape changes; the world rebuilds the shape before
    // the next step or query.
    unsigned shapeVersion() const { return shapeVersion_; }
    void shapeChanged();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class detail::BulletWorld;
    unsigned shapeVersion_ = 0;
    detail::WorldEntry<detail::ColliderRecord> worldEntry_;
};

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;
    template <class V>
    void fields(V& v) {
        Collider::fields(v);
        v("radius", radius);
    }
    Vec3 closestPoint(Vec3 point) const override;
};

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    Vec3 size{1, 1, 1};
    template <class V>
    void fields(V& v) {
        Collider::fields(v);
        v("size", size);
    }
    Vec3 closestPoint(Vec3 point) const override;
};

class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2;   // end to end, caps included
    int direction = 1;  // axis of the capsule: 0 x, 1 y, 2 z
    template <class V>
    void fields(V& v) {
        Collider::fields(v);
        v("radius", radius);
        v("height", height);
        v("direction", direction);
    }
    Vec3 closestPoint(Vec3 point) const override;
};

}  // namespace engine
