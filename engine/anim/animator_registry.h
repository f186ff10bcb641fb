// The animators that are active and enabled, in the order they became so;
// kept by the animators themselves so the animation system need not walk
// the scene.
#pragma once
#include <vector>

namespace engine {

class Animator;

class AnimatorRegistry {
public:
    static void add(Animator& animator);
    static void remove(Animator& animator);
    static const std::vector<Animator*>& all() { return list(); }

private:
    static std::vector<Animator*>& list();
};

}  // namespace engine
