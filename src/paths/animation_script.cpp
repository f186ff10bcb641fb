#include "src/paths/animation_script.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace popshot {

void AnimationScript::update() {
    if (!isAnimated) return;
    float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    if (isRotating) t.rotate(rotationAngle * (rotationSpeed * dt));
    if (isFloating) {
        floatTimer += dt;
        t.translate({0, 0, floatSpeed});
        if (floatTimer >= floatRate) {
            // The sign flips only every second phase change, so the object
            // swings evenly about where it started.
            if (goingUp) floatSpeed = -floatSpeed;
            goingUp = !goingUp;
            floatTimer = 0;
        }
    }
    if (isScaling) {
        scaleTimer += dt;
        t.setLocalScale(engine::mathf::lerp(t.localScale(), scalingUp ? endScale : startScale, scaleSpeed * dt));
        if (scaleTimer >= scaleRate) {
            scaleTimer = 0;
            scalingUp = !scalingUp;
        }
    }
}

}  // namespace popshot
