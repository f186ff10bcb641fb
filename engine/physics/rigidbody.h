// A body the physics world moves (dynamic) or that follows its transform
// (kinematic). Move requests are carried out at the next physics step.
#pragma once
#include <optional>
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

enum class RigidbodyConstraints { None, FreezeRotation, FreezeAll };

class Rigidbody : public Component {
    POPSHOT_COMPONENT(Rigidbody)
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
    // Moves the body to `position` at the next physics step.
    void movePosition(Vec3 position) { pendingMove_ = position; }
    const std::optional<Vec3>& pendingMove() const { return pendingMove_; }
    void clearPendingMove() { pendingMove_.reset(); }

    // Bumped whenever a setting changes so the world can rebuild the body.
    unsigned settingsVersion() const { return settingsVersion_; }
    // Written back by the physics world after each step.
    void storeVelocity(Vec3 v) { velocity_ = v; }
    bool velocityDirty() const { return velocityDirty_; }
    void clearVelocityDirty() { velocityDirty_ = false; }

private:
    Vec3 velocity_;
    bool velocityDirty_ = false;
    std::optional<Vec3> pendingMove_;
    unsigned settingsVersion_ = 0;
};

}  // namespace engine
