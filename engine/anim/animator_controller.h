// The animator controller asset: parameters, clips of keyframed part
// tracks, states that play a clip and the transitions between states.
// Names are kept as strings; the data is small and read once a frame.
#pragma once
#include <string>
#include <vector>
#include "engine/math/vec.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Int, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    int intDefault = 0;
    float floatDefault = 0;
};

struct Keyframe {
    float time = 0;  // seconds into the clip
    Vec3 value;
};

enum class TrackProperty {
    Position,  // offset added to the rest position
    Rotation,  // Euler offset (degrees) turned after the rest rotation
    Scale,     // factors on the rest scale
};

// Keys in increasing time; values in between are linear.
struct AnimationTrack {
    std::string part;  // path from the animated object, "Body/LeftArm"
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;

    // Held at the first and last key outside their range.
    Vec3 sample(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    // Velocity of the animated object itself, in its local space, while the
    // clip plays and the animator applies root motion.
    Vec3 rootMotion;
    std::vector<AnimationTrack> tracks;
};

struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1;
    // Float parameter the playback rate is multiplied by; empty for none.
    std::string speedParameter;
};

enum class Comparison { Equals, Greater, Less };

struct AnimatorCondition {
    std::string parameter;
    bool isInt = false;  // compares the int parameter, else the float one
    Comparison comparison = Comparison::Equals;
    float value = 0;
};

enum class TransitionCause { Trigger, Condition, ExitTime };

// Taken from any listed state, or from any state but its target when `from`
// is empty. A trigger or the exit time may lead a listed state back to
// itself, restarting its clip; a condition never does, as it would hold
// again on the next frame.
struct AnimatorTransition {
    std::vector<std::string> from;
    std::string to;
    TransitionCause cause = TransitionCause::Trigger;
    std::string trigger;
    AnimatorCondition condition;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    // Tried in this order; the first that applies is taken.
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;

    const AnimatorParameter* findParameter(const std::string& name) const;
    const AnimationClip* findClip(const std::string& name) const;
    const AnimatorState* findState(const std::string& name) const;
    // The clip of a state; null when the state or its clip is unknown.
    const AnimationClip* clipOf(const std::string& stateName) const;
};

}  // namespace engine
