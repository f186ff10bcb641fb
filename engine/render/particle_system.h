// A burst of particles: play() emits `count` particles that fly out from the
// object, fall and fade over `duration` seconds. The particles live in the
// component (no scene objects); the renderer draws them.
#pragma once
#include <vector>
#include "engine/core/component.h"
#include "engine/core/enabled_components.h"
#include "engine/core/random.h"
#include "engine/render/assets.h"

namespace engine {

class ParticleSystem : public Component, public EnabledListed<ParticleSystem> {
    ENGINE_COMPONENT(ParticleSystem)
public:
    int count = 24;
    float duration = 0.6f;
    float speed = 6;
    float size = 0.4f;
    float gravity = 9.8f;
    Color color = Color::white();
    SpritePtr sprite;
    bool playOnAwake = false;
    template <class V>
    void fields(V& v) {
        v("count", count);
        v("duration", duration);
        v("speed", speed);
        v("size", size);
        v("gravity", gravity);
        v("color", color);
        v("sprite", sprite);
        v("playOnAwake", playOnAwake);
    }

    struct Particle {
        Vec3 position, velocity;
        float age = 0;
    };

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void play();
    void stop() {
        particles_.clear();
        playing_ = false;
    }
    bool isPlaying() const { return playing_; }
    // Advances the particles; the EffectsSystem calls it once per frame.
    void simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_; }
    float elapsed() const { return elapsed_; }

private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0;
    Random random_;
};

}  // namespace engine
