/*
 * Swings the object between its start position and that position plus moveOffset, turning round
 * after each duration. onStart() has to run before the first doUpdate(), since both ends and the
 * clock are taken from what it records.
 */
#include "src/paths/motion_tween.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "src/timing/easing.h"

namespace popshot {

namespace {
engine::Vec3 lerpAxes(engine::Vec3 a, engine::Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
}  // namespace

void MotionTween::onStart() {
    startTime = engine::Time::time();
    startPosition = transform().position();
}

void MotionTween::doUpdate() {
    float now = engine::Time::time();
    // Must not divide by zero, so duration has to be positive; 0.5 seconds into a leg of 2 gives
    // 0.25.
    float t = (now - startTime) / duration;
    float e = orrery::Utils::interpolateAccelerateDecelerate(t);
    engine::Vec3 far = startPosition + moveOffset;
    if (isPing) {
        transform().setPosition(lerpAxes(startPosition, far, e));
    } else {
        transform().setPosition(lerpAxes(far, startPosition, e));
    }
    if (t >= 1) {
        isPing = !isPing;
        // The next leg is timed from this frame, so any time past the end of the old one is
        // dropped.
        startTime = now;
    }
}

}  // namespace popshot
