// The physics world: a Bullet world kept in step with the scene's colliders
// and rigid bodies. Add it to the scene as a system. The most recently made
// world is the current one; colliders and rigid bodies join it when they are
// enabled and leave when disabled or destroyed (components enabled while no
// world exists take no part). Game code reaches it only through components
// and the Physics queries, never through Bullet objects. A scene calls its
// systems until it is gone, so the world must outlive the scene it was added
// to (or be removed from it first).
//
// Each physics step: move requests and set velocities are applied, static
// and kinematic colliders take their transforms' poses, Bullet steps, dynamic
// bodies write their poses and velocities back, then trigger-enter events go
// out to the TriggerListeners, the pairs nearest centre to centre first.
#pragma once
#include <memory>
#include <vector>
#include "engine/core/scene.h"
#include "engine/physics/physics.h"

namespace engine {

class Collider;
class Rigidbody;

namespace detail {
class BulletWorld;
}

class PhysicsWorld final : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* current() { return current_; }
    static constexpr Vec3 gravity() { return {0, -9.81f, 0}; }
    static constexpr int LAYER_COUNT = 32;

    // The pairing table: whether colliders of layers `a` and `b` meet at all
    // (trigger events and collisions). Every pair of layers meets until told
    // otherwise. Pairs that never meet cost nothing, neither in the step nor
    // when their colliders come and go.
    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    void physicsStep(float dt) override;
    // See Physics::raycastAll.
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance);

private:
    friend class Collider;
    friend class Rigidbody;
    void add(Collider& collider);
    void remove(Collider& collider);
    void rebuild(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void changed(Rigidbody& body);

    static inline PhysicsWorld* current_ = nullptr;
    std::unique_ptr<detail::BulletWorld> bullet_;
};

}  // namespace engine
