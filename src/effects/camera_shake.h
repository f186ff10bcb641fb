// Jitters the camera for a moment each time it is enabled.
#pragma once
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace popshot {

class CameraShake : public engine::Behaviour {
    ENGINE_COMPONENT(CameraShake)
public:
    engine::Ref<engine::Transform> camTransform;
    template <class V>
    void fields(V& v) {
        v("camTransform", camTransform);
    }
    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
    // Starts a shake, or starts the running one over from its rest position.
    void shake();
    // How fast a shake runs down: 1 follows game time, 2 ends it in half the time.
    void setDecreaseFactor(float factor) { decreaseFactor = factor; }

private:
    float startShakeDuration = 0.15f;
    float shakeDuration = 0;
    float shakeAmount = 0.3f;
    float decreaseFactor = 1;
    engine::Vec3 originalPos;
};

}  // namespace popshot
