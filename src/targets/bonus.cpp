/*
 * Runs a figure that sways between two places and turns its leefs, collects the balls shot onto it
 * and pays for those that pop. A fired ball sticks through answerHit(); when its group pops,
 * ballPopped() is called for each popped ball and also checks whether the figure is finished. Once
 * no own ball is whole, isDestroyed is set, further hits are ignored and the remaining balls fall.
 */
#include "src/targets/bonus.h"
#include <memory>
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/targets/ball.h"
#include "src/timing/timer.h"
#include "src/timing/tweener.h"

namespace popshot {

void Bonus::awake() {
    timer = &gameObject().addComponent<orrery::Timer>();
    tweener = &gameObject().addComponent<orrery::Tweener>();
    startLocalPosition = transform().localPosition();
    startLocalEulerAngles = transform().localEulerAngles();
    // A figure that only spins gets its own place as the target, so the tween that also drives
    // spin() leaves it where it is.
    if (!isMove) moveLocalPosition = startLocalPosition;
}

void Bonus::spin() {
    if (!isRotate) return;
    // The turn is scaled by frame time: a frame of 0.02 adds 1.2 degrees.
    if (engine::Transform* l = leefs.get())
        l->setLocalEulerAngles(l->localEulerAngles() + engine::Vec3{0, 0, engine::Time::deltaTime() * 60});
}

void Bonus::onStart() {
    if (!isMove && !isRotate) return;
    using Job = orrery::Tweener::TweenJob;
    engine::Ref<Bonus> self = this;
    auto job = std::make_shared<Job>(
        &transform(), startLocalPosition, moveLocalPosition, std::nullopt, std::nullopt,
        [self](Job&, float) {
            if (Bonus* b = self.get()) b->spin();
        },
        [self] {
            if (Bonus* b = self.get()) {
                b->spin();
                b->transform().setLocalPosition(b->startLocalPosition);
            }
        },
        2.0f, Job::Interpolator::PING_PONG, true, false, true, false, false);
    tweener->addTweenJob(job);
    tweener->play();
}

HitAnswer Bonus::answerHit(Ball& ball, Ball* touched, engine::Collider& other) {
    if (!touched || isDestroyed) return HitAnswer::Ignored;
    if (auto* body = ball.myRigidbody.get()) {
        body->setConstraints(engine::RigidbodyConstraints::FreezeAll);
        ball.placeOn(other);
    }
    // The ball joins the touched ball's parent, so the group search started by onShootEnd() finds
    // it among the figure's balls.
    ball.transform().setParent(touched->transform().parent(), true);
    joinList(balls, *touched, ball);
    ball.placeOn(other);
    return HitAnswer::Stuck;
}

PopScore Bonus::ballPopped(Ball& ball) {
    incDestoryedBalls(&ball);
    return {bonusMultiplier, "bonus"};
}

void Bonus::incDestoryedBalls(Ball*) {
    // Balls shot onto the figure do not keep it alive. An own ball counts as gone as soon as
    // explode() has marked it, before its animation is over.
    for (Ball* b : gameObject().getComponentsInChildren<Ball>())
        if (b->isOryginal && !b->getIsExploded()) return;
    if (isDestroyed) return;
    isDestroyed = true;
    fallApartAndFade();
}

void Bonus::fallApartAndFade() {
    engine::Transform* parent = transform().parent();
    for (Ball* b : gameObject().getComponentsInChildren<Ball>()) b->fallAndFade(parent);
}

}  // namespace popshot
