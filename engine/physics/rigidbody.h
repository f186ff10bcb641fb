// A body the physics world moves (dynamic) or that follows its transform
// (kinematic). Move requests are carried out at the next physics step.
//
// The body is made of the colliders on its own object (not of children's).
// The first of them carries a dynamic body's motion; any further ones follow
// the object's transform. A Rigidbody without a collider still carries out
// move requests but does not fall. Change settings through the setters so the
// world notices; fields set right after addComponent() are picked up too.
#pragma once
#include <optional>
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/physics/world_entry.h"

namespace engine {

namespace detail {
struct RigidbodyRecord;
class BulletWorld;
}  // namespace detail

enum class RigidbodyConstraints { None, FreezeRotation, FreezeAll };

class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    template <class V>
    void fields(V& v) {
        v("mass", mass);
        v("isKinematic", isKinematic);
        v("useGravity", useGravity);
        v("constraints", constraints);
    }

    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 v);
    void setMass(float m);
    void setKinematic(bool kinematic);
    void setConstraints(RigidbodyConstraints c);
    void setUseGravity(bool use);
    // Moves the body to `position` at the next physics step. A dynamic body is
    // teleported there and keeps its velocity.
    void movePosition(Vec3 position);
    const std::optional<Vec3>& pendingMove() const { return pendingMove_; }
    void clearPendingMove() { pendingMove_.reset(); }

    // Bumped whenever a setting changes; the world rebuilds the body before
    // the next step.
    unsigned settingsVersion() const { return settingsVersion_; }
    // Written back by the physics world after each step.
    void storeVelocity(Vec3 v) { velocity_ = v; }
    bool velocityDirty() const { return velocityDirty_; }
    void clearVelocityDirty() { velocityDirty_ = false; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // The setters tell the world at once, so a step costs nothing for the
    // many bodies nobody touched.
    void tellWorld();

    friend class detail::BulletWorld;
    Vec3 velocity_;
    bool velocityDirty_ = false;
    std::optional<Vec3> pendingMove_;
    unsigned settingsVersion_ = 0;
    detail::WorldEntry<detail::RigidbodyRecord> worldEntry_;
};

}  // namespace engine
