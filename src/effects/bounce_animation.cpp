#include "src/effects/bounce_animation.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace popshot {

void BounceAnimation::awake() {
    if (autobounceOnAwake) play();
}

void BounceAnimation::setScale(float s) {
    for (auto& ref : bounceTransforms)
        if (auto* t = ref.get()) t->setLocalScale({s, s, 1});
}

void BounceAnimation::play() {
    autobounceTime = engine::Time::time();
    autobounce = true;
    autobounceInc = true;
    setEnabled(true);
    setScale(1);
}

void BounceAnimation::stop() {
    autobounce = false;
    setEnabled(false);
    setScale(1);
}

void BounceAnimation::update() {
    if (!autobounce) return;
    float now = engine::Time::time();
    float t = (now - autobounceTime) / autobounceDuration;
    float s = autobounceInc ? engine::mathf::lerpAngle(1, maxScale, t) : engine::mathf::lerpAngle(maxScale, 1, t);
    setScale(s);
    if (t >= 1) {
        autobounceTime = now;
        autobounceInc = !autobounceInc;
    }
}

}  // namespace popshot
