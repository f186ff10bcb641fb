// Fades a fragment's materials to transparent over the last `fadeDuration`
// seconds of its `lifetime`, then removes the fragment. Game time, so
// fragments wait while the game is paused.
#pragma once
#include <vector>
#include "engine/core/component.h"

namespace services {

class FragmentFade : public engine::Component {
    ENGINE_COMPONENT(FragmentFade)
public:
    float lifetime = 3;
    float fadeDuration = 1;
    template <class V>
    void fields(V& v) {
        v("lifetime", lifetime);
        v("fadeDuration", fadeDuration);
    }

    void onStart() override;
    void update() override;

private:
    float age_ = 0;
    std::vector<float> startAlphas_;
};

}  // namespace services
