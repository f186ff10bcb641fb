// Makes a set of flat objects pulse in size without end.
#pragma once
#include <vector>
#include "engine/core/component.h"

namespace popshot {

// While enabled, update() swings the scale of the bounceTransforms between 1 and maxScale, turning
// round after each half. play() starts from scale 1 and stop() returns there.
class BounceAnimation : public engine::Behaviour {
    ENGINE_COMPONENT(BounceAnimation)
public:
    std::vector<engine::Ref<engine::Transform>> bounceTransforms;
    float maxScale = 1.1f;
    // Seconds for one half, so growing and shrinking back takes about 0.5 by default; must be
    // above zero, as update() divides by it.
    float autobounceDuration = 0.25f;
    bool autobounceOnAwake = false;
    template <class V>
    void fields(V& v) {
        v("bounceTransforms", bounceTransforms);
        v("maxScale", maxScale);
        v("autobounceDuration", autobounceDuration);
        v("autobounceOnAwake", autobounceOnAwake);
    }
    void awake() override;
    void update() override;
    void play();
    void stop();

private:
    void setScale(float s);
    bool autobounce = false;
    bool autobounceInc = true;
    float autobounceTime = 0;
};

}  // namespace popshot
