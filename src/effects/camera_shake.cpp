/*
 * Enabling the component records the camera's local position and fills a countdown. Each fixed
 * step then offsets the camera from that position until the countdown ends, when the camera is put
 * back and the component disables itself.
 */
#include "src/effects/camera_shake.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace popshot {

void CameraShake::awake() {
    if (!camTransform) camTransform = &transform();
}

void CameraShake::onEnable() {
    if (auto* t = camTransform.get()) originalPos = t->localPosition();
    shakeDuration = startShakeDuration;
}

void CameraShake::shake() {
    // Only the countdown is refilled here: the camera may be displaced now, so originalPos must
    // not be taken again.
    if (enabled())
        shakeDuration = startShakeDuration;
    else
        setEnabled(true);
}

void CameraShake::fixedUpdate() {
    engine::Transform* t = camTransform.get();
    if (!t) return;
    if (shakeDuration > 0) {
        // Every jitter is taken from the rest position, so the camera never drifts.
        t->setLocalPosition(originalPos + engine::Random::shared().insideUnitSphere() * shakeAmount);
        shakeDuration -= engine::Time::fixedDeltaTime() * decreaseFactor;
    } else {
        shakeDuration = 0;
        t->setLocalPosition(originalPos);
        setEnabled(false);
    }
}

}  // namespace popshot
