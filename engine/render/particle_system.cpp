/*
 * Runs a burst from play() through repeated simulate() calls until its duration has passed, when
 * stop() empties it.
 */
#include "engine/render/particle_system.h"
#include "engine/core/enabled_components.h"
#include "engine/core/transform.h"

namespace engine {

void ParticleSystem::awake() {
    if (playOnAwake) play();
}

void ParticleSystem::onEnable() { EnabledComponents<ParticleSystem>::add(this); }
void ParticleSystem::onDisable() { EnabledComponents<ParticleSystem>::remove(this); }

void ParticleSystem::play() {
    // Playing again mid-burst discards the old particles and restarts the clock.
    particles_.clear();
    Vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        Vec3 dir = random_.insideUnitSphere();
        // Half the speed is added upwards: at speed 6, every particle gains 3 units per second.
        particles_.push_back({origin, dir * speed + Vec3{0, speed * 0.5f, 0}, 0});
    }
    elapsed_ = 0;
    playing_ = true;
}

void ParticleSystem::simulate(float dt) {
    if (!playing_) return;
    elapsed_ += dt;
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the new speed already moves this step.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    if (elapsed_ >= duration) stop();
}

}  // namespace engine
