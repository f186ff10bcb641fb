#include "engine/physics/rigidbody.h"

namespace engine {

void Rigidbody::setVelocity(Vec3 v) {
    velocity_ = v;
    velocityDirty_ = true;
}

void Rigidbody::setMass(float m) {
    mass = m;
    ++settingsVersion_;
}

void Rigidbody::setKinematic(bool kinematic) {
    isKinematic = kinematic;
    ++settingsVersion_;
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints = c;
    ++settingsVersion_;
}

}  // namespace engine
