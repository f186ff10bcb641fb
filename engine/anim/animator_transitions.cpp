/*
 * Walks the controller's transitions in order and returns the first whose source state and cause
 * both fit, or null. It only chooses: currentState and stateTime are read but not changed, so
 * entering the target is left to the caller.
 */
#include "engine/anim/animator_transitions.h"
#include <algorithm>
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {

bool holds(const AnimatorCondition& c, const Animator& animator) {
    float value = c.isInt ? static_cast<float>(animator.getInteger(c.parameter)) : animator.getFloat(c.parameter);
    switch (c.comparison) {
        // Ints are compared exactly, floats with a tolerance, since a computed float may miss the
        // value slightly.
        case Comparison::Equals: return c.isInt ? value == c.value : mathf::approximately(value, c.value);
        case Comparison::Greater: return value > c.value;
        case Comparison::Less: return value < c.value;
    }
    return false;
}

bool clipEnded(const AnimatorController& controller, const Animator& animator) {
    const AnimationClip* clip = controller.clipOf(animator.currentState);
    return clip && !clip->loop && animator.stateTime >= clip->length;
}

}  // namespace

const AnimatorTransition* takeTransition(const AnimatorController& controller, Animator& animator) {
    const std::string& current = animator.currentState;
    for (const AnimatorTransition& t : controller.transitions) {
        bool fromAny = t.from.empty();
        if (!fromAny && std::find(t.from.begin(), t.from.end(), current) == t.from.end()) continue;
        bool toSelf = t.to == current;
        switch (t.cause) {
            case TransitionCause::Trigger:
                // A trigger is cleared only when its transition is taken; one passed over stays
                // set for a later transition or frame. With Hit current, "*" to Hit is skipped,
                // but Hit listed in `from` restarts it.
                if (!animator.isTriggerSet(t.trigger) || (toSelf && fromAny)) continue;
                animator.resetTrigger(t.trigger);
                return &t;
            case TransitionCause::Condition:
                if (toSelf || !holds(t.condition, animator)) continue;
                return &t;
            case TransitionCause::ExitTime:
                if (!clipEnded(controller, animator)) continue;
                return &t;
        }
    }
    return nullptr;
}

}  // namespace engine
