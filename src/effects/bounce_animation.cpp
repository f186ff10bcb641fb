#include "src/effects/bounce_animation.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace popshot {

namespace {
// The engine's angle interpolation, folding b - a into (-180, 180] only when
// it lies outside: its fold goes through 360 and rounds a small shrink such
// as 1.1 to 1 off, so a half pulse would not end on its end value.
float pulseScale(float a, float b, float t) {
    float d = b - a;
    if (d <= -180 || d > 180) d = engine::mathf::deltaAngle(a, b);
    return a + d * engine::mathf::clamp01(t);
}
}  // namespace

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
    float s = autobounceInc ? pulseScale(1, maxScale, t) : pulseScale(maxScale, 1, t);
    setScale(s);
    if (t >= 1) {
        autobounceTime = now;
        autobounceInc = !autobounceInc;
    }
}

}  // namespace popshot
