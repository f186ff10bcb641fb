/*
 * After each update, goes through the registered animators and, for those of its own scene, moves
 * the clip time on, takes a transition that is due and writes the pose. The playing state lives in
 * the animator, and bind() must have run before there are parts to pose.
 */
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_registry.h"
#include "engine/anim/animator_transitions.h"
#include "engine/math/mathf.h"

namespace engine {

AnimationSystem::AnimationSystem(Scene& scene) : scene_(scene) { scene_.addSystem(*this); }

AnimationSystem::~AnimationSystem() { scene_.removeSystem(*this); }

void AnimationSystem::afterUpdate(float dt) {
    for (Animator* animator : AnimatorRegistry::all())
        if (&animator->scene() == &scene_) advance(*animator, dt);
}

void AnimationSystem::advance(Animator& a, float dt) {
    if (!a.bound_) return;  // not started yet
    // An animator that has started but is no longer bound is bound anew here, before its state is
    // looked up.
    if (!a.isBound()) a.bind();
    if (!a.controller) return;
    const AnimatorController& controller = *a.controller;
    const AnimatorState* state = controller.findState(a.currentState);
    if (!state) return;
    const AnimationClip* clip = controller.findClip(state->clip);
    if (clip) {
        float rate = a.speed * state->speed;
        if (!state->speedParameter.empty()) rate *= a.getFloat(state->speedParameter);
        float before = a.stateTime;
        float after = before + dt * rate;
        if (!clip->loop) after = mathf::clamp(after, 0.0f, clip->length);
        // Uses the time before wrapping, so a loop doesn't jump back: from 0.9 to 1.1 in a clip of
        // length 1 moves 0.2 forwards, while stateTime becomes 0.1. A clip that doesn't loop is
        // clamped first and stops moving at its end.
        if (a.applyRootMotion) a.transform().translate(clip->rootMotion * (after - before), Space::Self);
        a.stateTime = clip->loop ? mathf::repeat(after, clip->length) : after;
    }
    if (const AnimatorTransition* t = takeTransition(controller, a)) {
        a.currentState = t->to;
        a.stateTime = 0;
        // The clip has to change with the state, so that this frame already shows the new state's
        // start.
        clip = controller.clipOf(t->to);
    }
    a.writePose(clip, a.stateTime);
}

}  // namespace engine
