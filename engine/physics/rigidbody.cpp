#include "engine/physics/rigidbody.h"
#include "engine/physics/physics_world.h"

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

void Rigidbody::setUseGravity(bool use) {
    useGravity = use;
    ++settingsVersion_;
}

void Rigidbody::onEnable() {
    if (auto* world = PhysicsWorld::current()) world->add(*this);
}

void Rigidbody::onDisable() {
    if (auto* world = PhysicsWorld::current()) world->remove(*this);
}

void Rigidbody::onDestroy() { onDisable(); }

}  // namespace engine
