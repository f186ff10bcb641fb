// Picks the transition an animator takes this frame, if any.
#pragma once

namespace engine {

class Animator;
struct AnimatorController;
struct AnimatorTransition;

// The first transition of the controller that applies to the animator's
// current state and time. A trigger it uses is consumed.
const AnimatorTransition* takeTransition(const AnimatorController& controller, Animator& animator);

}  // namespace engine
