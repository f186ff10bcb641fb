// A bonus figure of balls that may sway and spin; each of its destroyed
// balls is worth `bonusMultiplier` points, and it falls apart when none of
// its own balls is left.
#pragma once
#include <vector>
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "src/targets/hit_target.h"

namespace orrery {
class Timer;
class Tweener;
}  // namespace orrery

namespace popshot {

class Ball;

class Bonus : public engine::Behaviour, public HitTarget {
    ENGINE_COMPONENT(Bonus)
public:
    std::vector<engine::Ref<engine::Transform>> ballPoints;
    engine::Ref<engine::Transform> center;
    engine::Ref<engine::Transform> leefs;
    std::vector<engine::Ref<Ball>> balls;
    bool isMonoColor = false, isCustomColor = false;
    int colorsInGroup = 0;
    bool isMove = false, isRotate = false;
    engine::Vec3 moveLocalPosition;
    int bonusMultiplier = 1;
    template <class V>
    void fields(V& v) {
        v("ballPoints", ballPoints);
        v("center", center);
        v("leefs", leefs);
        v("balls", balls);
        v("isMonoColor", isMonoColor);
        v("isCustomColor", isCustomColor);
        v("colorsInGroup", colorsInGroup);
        v("isMove", isMove);
        v("isRotate", isRotate);
        v("moveLocalPosition", moveLocalPosition);
        v("bonusMultiplier", bonusMultiplier);
    }
    void awake() override;
    void onStart() override;
    // A fired ball that touched one of the figure's balls sticks where it
    // met it, while the figure is whole.
    HitAnswer answerHit(Ball& ball, Ball* touched, engine::Collider& other) override;
    bool holdsBalls() const override { return true; }
    PopScore ballPopped(Ball& ball) override;
    void incDestoryedBalls(Ball* ball);
    bool getIsDestroyed() const { return isDestroyed; }

private:
    void fallApartAndFade();
    void spin();

    engine::Ref<orrery::Timer> timer;
    engine::Ref<orrery::Tweener> tweener;
    bool isDestroyed = false;
    engine::Vec3 startLocalPosition;
    engine::Vec3 startLocalEulerAngles;
};

}  // namespace popshot
