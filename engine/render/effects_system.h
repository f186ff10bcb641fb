// Moves the visual effects on each frame, headless or not: particle bursts
// advance and trails record where their objects went.
#pragma once
#include "engine/core/scene.h"

namespace engine {

class EffectsSystem : public System {
public:
    // Add it to the scene with scene.addSystem(); it must not outlive the
    // scene, and takes itself out of it when it goes first.
    explicit EffectsSystem(Scene& scene) : scene_(scene) {}
    ~EffectsSystem() override { scene_.removeSystem(*this); }
    EffectsSystem(const EffectsSystem&) = delete;
    EffectsSystem& operator=(const EffectsSystem&) = delete;
    void afterUpdate(float dt) override;

private:
    Scene& scene_;
};

}  // namespace engine
