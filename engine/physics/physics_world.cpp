/*
 * Forwards the world's whole interface to the Bullet side, which does the work; handled here is
 * only which world counts as current.
 */
#include "engine/physics/physics_world.h"
#include "engine/physics/bullet_world.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<detail::BulletWorld>()) { current_ = this; }

PhysicsWorld::~PhysicsWorld() {
    // A newer world may have taken over, so only the one still registered clears the pointer.
    // Destroying the newer one leaves no current world, even if an older one still exists.
    if (current_ == this) current_ = nullptr;
}

void PhysicsWorld::physicsStep(float dt) { bullet_->step(dt); }

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance) {
    return bullet_->raycastAll(ray, maxDistance);
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) { bullet_->setLayersCollide(a, b, collide); }
bool PhysicsWorld::layersCollide(int a, int b) const { return bullet_->layersCollide(a, b); }

void PhysicsWorld::add(Collider& collider) { bullet_->add(collider); }
void PhysicsWorld::remove(Collider& collider) { bullet_->remove(collider); }
void PhysicsWorld::rebuild(Collider& collider) { bullet_->rebuild(collider); }
void PhysicsWorld::add(Rigidbody& body) { bullet_->add(body); }
void PhysicsWorld::remove(Rigidbody& body) { bullet_->remove(body); }
void PhysicsWorld::changed(Rigidbody& body) { bullet_->changed(body); }

}  // namespace engine
