/*
 * Each setter records its change on the body first and then tells the current world, which reads
 * it from there. With no world, the change just stays recorded.
 */
#include "engine/physics/rigidbody.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Rigidbody::tellWorld() {
    if (auto* world = PhysicsWorld::current()) world->changed(*this);
}

void Rigidbody::setVelocity(Vec3 v) {
    velocity_ = v;
    // Marks a velocity set by game code; storeVelocity() leaves this flag alone.
    velocityDirty_ = true;
    tellWorld();
}

void Rigidbody::movePosition(Vec3 position) {
    // A second request before the first is cleared replaces it: the last position wins.
    pendingMove_ = position;
    tellWorld();
}

void Rigidbody::setMass(float m) {
    mass = m;
    ++settingsVersion_;
    tellWorld();
}

void Rigidbody::setKinematic(bool kinematic) {
    isKinematic = kinematic;
    ++settingsVersion_;
    tellWorld();
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints = c;
    ++settingsVersion_;
    tellWorld();
}

void Rigidbody::setUseGravity(bool use) {
    useGravity = use;
    ++settingsVersion_;
    tellWorld();
}

void Rigidbody::onEnable() {
    if (auto* world = PhysicsWorld::current()) world->add(*this);
}

void Rigidbody::onDisable() {
    if (auto* world = PhysicsWorld::current()) world->remove(*this);
}

void Rigidbody::onDestroy() { onDisable(); }

}  // namespace engine
