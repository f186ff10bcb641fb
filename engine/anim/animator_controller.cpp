/*
 * Linear keyframe sampling and by-name lookups over the controller asset. The lookups scan a
 * vector from the front and return a pointer into it, so the pointer holds only while that vector
 * is unchanged; with duplicate names the first entry wins.
 */
#include "engine/anim/animator_controller.h"
#include <algorithm>
#include "engine/math/mathf.h"

namespace engine {

Vec3 AnimationTrack::sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave a time between the first and last key, so the key found has one
    // before it. Keys at 0, 1 and 3 with time 2 give a = 1, b = 3 and a factor of 0.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    return mathf::lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

namespace {
template <class T>
const T* findNamed(const std::vector<T>& list, const std::string& name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& item) { return item.name == name; });
    return it == list.end() ? nullptr : &*it;
}
}  // namespace

const AnimatorParameter* AnimatorController::findParameter(const std::string& n) const {
    return findNamed(parameters, n);
}

const AnimationClip* AnimatorController::findClip(const std::string& n) const { return findNamed(clips, n); }

const AnimatorState* AnimatorController::findState(const std::string& n) const { return findNamed(states, n); }

const AnimationClip* AnimatorController::clipOf(const std::string& stateName) const {
    const AnimatorState* state = findState(stateName);
    return state ? findClip(state->clip) : nullptr;
}

}  // namespace engine
