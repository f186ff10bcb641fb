// Makes a scenery object spin, bob and pulse: any mix of a steady rotation,
// a back-and-forth translation along its forward axis and a back-and-forth
// scaling. Runs every frame, whatever the state of the game.
#pragma once
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace popshot {

class AnimationScript : public engine::Behaviour {
    ENGINE_COMPONENT(AnimationScript)
public:
    bool isAnimated = false;
    bool isRotating = false;
    bool isFloating = false;
    bool isScaling = false;
    engine::Vec3 rotationAngle;
    float rotationSpeed = 0;
    float floatSpeed = 0;
    float floatRate = 0;
    engine::Vec3 startScale{1, 1, 1};
    engine::Vec3 endScale{1, 1, 1};
    float scaleSpeed = 0;
    float scaleRate = 0;
    template <class V>
    void fields(V& v) {
        v("isAnimated", isAnimated);
        v("isRotating", isRotating);
        v("isFloating", isFloating);
        v("isScaling", isScaling);
        v("rotationAngle", rotationAngle);
        v("rotationSpeed", rotationSpeed);
        v("floatSpeed", floatSpeed);
        v("floatRate", floatRate);
        v("startScale", startScale);
        v("endScale", endScale);
        v("scaleSpeed", scaleSpeed);
        v("scaleRate", scaleRate);
    }
    void update() override;

private:
    bool goingUp = true;
    float floatTimer = 0;
    bool scalingUp = true;
    float scaleTimer = 0;
};

}  // namespace popshot
