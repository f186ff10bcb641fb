/*
 * Holds the one shared list as raw pointers without owning them, so an animator must be removed
 * before it is destroyed. Adding it twice leaves one entry.
 */
#include "engine/anim/animator_registry.h"
#include <algorithm>

namespace engine {

std::vector<Animator*>& AnimatorRegistry::list() {
    static std::vector<Animator*> animators;
    return animators;
}

void AnimatorRegistry::add(Animator& animator) {
    auto& l = list();
    if (std::find(l.begin(), l.end(), &animator) == l.end()) l.push_back(&animator);
}

void AnimatorRegistry::remove(Animator& animator) {
    auto& l = list();
    l.erase(std::remove(l.begin(), l.end(), &animator), l.end());
}

}  // namespace engine
