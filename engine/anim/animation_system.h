// Plays the animators of a scene after the frame's update: advances their
// clips, takes transitions and writes the parts' poses. Joins the scene's
// systems while it lives.
#pragma once
#include "engine/core/scene.h"

namespace engine {

class Animator;

class AnimationSystem : public System {
public:
    explicit AnimationSystem(Scene& scene);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void afterUpdate(float dt) override;

private:
    static void advance(Animator& animator, float dt);

    Scene& scene_;
};

}  // namespace engine
