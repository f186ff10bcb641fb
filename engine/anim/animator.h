// Animation controller component: plays the states of a controller asset,
// switched by named triggers and by integer and float parameters. Clips move
// the parts (child objects) of the animated object.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

class Transform;
struct AnimationClip;
struct AnimatorController;  // asset, defined with the animation system
using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    AnimatorControllerPtr controller;
    float speed = 1;  // playback speed
    bool applyRootMotion = false;
    template <class V>
    void fields(V& v) {
        v("controller", controller);
        v("speed", speed);
        v("applyRootMotion", applyRootMotion);
    }

    void setTrigger(const std::string& name) { triggers_[name] = true; }
    void resetTrigger(const std::string& name) { triggers_.erase(name); }
    bool isTriggerSet(const std::string& name) const { return triggers_.contains(name); }
    void setInteger(const std::string& name, int value) { ints_[name] = value; }
    int getInteger(const std::string& name) const {
        auto it = ints_.find(name);
        return it == ints_.end() ? 0 : it->second;
    }
    void setFloat(const std::string& name, float value) { floats_[name] = value; }
    float getFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    // Name of the clip playing on a layer; none when nothing plays.
    std::optional<std::string> currentClipName(int layer = 0) const;

    void onEnable() override;
    void onStart() override;
    void onDisable() override;

    // State kept for the animation system.
    std::map<std::string, bool>& triggers() { return triggers_; }
    std::string currentState;
    float stateTime = 0;  // seconds into the current clip

private:
    friend class AnimationSystem;

    // A part some clip of the controller moves, with its pose at start.
    struct AnimatedPart {
        std::string path;
        Ref<Transform> transform;
        Vec3 restPosition;
        Quat restRotation;
        Vec3 restScale;
        bool movesPosition = false, movesRotation = false, movesScale = false;
    };

    bool isBound() const { return bound_ && boundController_ == controller; }
    // Puts the parts of the previous controller back to rest, records the
    // rest pose of the new one's parts and enters its default state.
    void bind();
    // Rest pose plus the clip's offsets at `time`; rest alone without a clip.
    void writePose(const AnimationClip* clip, float time);

    AnimatorControllerPtr boundController_;
    bool bound_ = false;
    std::vector<AnimatedPart> parts_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
};

}  // namespace engine
