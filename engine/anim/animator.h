// Animation controller component: plays the states of a controller asset,
// switched by named triggers and by integer and float parameters. Clips move
// the parts (child objects) of the animated object.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include "engine/core/component.h"

namespace engine {

struct AnimatorController;  // asset, defined with the animation system
using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

class Animator : public Component {
    POPSHOT_COMPONENT(Animator)
public:
    AnimatorControllerPtr controller;
    float speed = 1;            // playback speed
    bool applyRootMotion = false;
    template <class V>
    void fields(V& v) {
        v("controller", controller);
        v("speed", speed);
        v("applyRootMotion", applyRootMotion);
    }

    void setTrigger(const std::string& name) { triggers_[name] = true; }
    void resetTrigger(const std::string& name) { triggers_.erase(name); }
    bool isTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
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

    // State kept for the animation system.
    std::map<std::string, bool>& triggers() { return triggers_; }
    std::string currentState;
    float stateTime = 0;

private:
    std::map<std::string, bool> triggers_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
};

}  // namespace engine
