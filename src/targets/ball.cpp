// A ball's contacts while it flies and the end of a shot: the target it met
// answers the hit, and the figure it stuck to answers the shot's end.
#include "src/targets/ball.h"
#include <memory>
#include "engine/core/game_object.h"
#include "src/game/game.h"
#include "src/targets/collision_roles.h"
#include "src/targets/hit_target.h"
#include "src/timing/timer.h"

namespace popshot {

// crowdRole_ starts as the opposite of what isShooting asks for, so the first followShooting()
// cannot return early and the colliders get their role at least once.
void Ball::awake() {
    timer = &gameObject().addComponent<orrery::Timer>();
    crowdRole_ = isShooting;
    followShooting();
}

void Ball::onEnable() { followShooting(); }
void Ball::fixedUpdate() { followShooting(); }

// The last role applied is remembered, so the call in each physics step touches the colliders only
// after isShooting has changed. Other code, such as Bomb::explode(), may therefore just set the
// flag.
void Ball::followShooting() {
    if (crowdRole_ == !isShooting) return;
    crowdRole_ = !isShooting;
    setCollisionRole(gameObject(), crowdRole_ ? CollisionRole::Crowd : CollisionRole::Default);
}

std::string Ball::materialName() const {
    auto* r = meshRenderer.get();
    auto m = r ? r->sharedMaterial() : nullptr;
    return m ? m->name : std::string();
}

void Ball::setMaterial(const engine::MaterialPtr& material) {
    if (auto* r = meshRenderer.get()) r->setSharedMaterial(material);
}

void Ball::onTriggerEnter(engine::Collider& other) {
    if (isShooting) myOnContactEnter(other);
}

void Ball::placeOn(engine::Collider& other) { transform().setPosition(other.closestPoint(transform().position())); }

void Ball::myOnContactEnter(engine::Collider& other) {
    if (!isShooting) return;
    Ball* touched = other.gameObject().getComponentInParent<Ball>();
    // Two balls in flight pass through each other; only a ball at rest can lead to a target.
    if (touched && touched->isShooting) return;
    HitTarget* target = hitTargetAbove(touched ? touched->gameObject() : other.gameObject());
    HitAnswer answer = target ? target->answerHit(*this, touched, other) : HitAnswer::Ignored;
    if (answer == HitAnswer::Ignored) return;
    // Must follow answerHit(), which may have put the ball under a figure: onShootEnd() looks for
    // that figure to search its balls.
    onShootEnd();
    if (answer == HitAnswer::Stuck && Game::instance) Game::instance->ballStuck(transform().position());
}

void Ball::onShootEnd() {
    if (auto* body = myRigidbody.get()) body->setConstraints(engine::RigidbodyConstraints::FreezeAll);
    if (auto* trail = gameObject().getComponentInChildren<engine::TrailRenderer>()) trail->emitting = false;
    // Freezing and stopping the trail may be repeated, but the group is resolved once per shot.
    if (!isShooting) return;
    isShooting = false;
    engine::Component* holder = figureHolding(*this);
    std::vector<Ball*> group{this};
    if (holder) GetSiblings(*this, group, holder->gameObject().getComponentsInChildren<Ball>(), true, true);
    // Sorting puts this ball at index 0 and drops balls 100 or more away.
    group = SortBallsByDistance(group, *this);
    bool popped = group.size() >= 2;
    if (popped) {
        // Pops spread outwards by distance: the nearest member starts after 0.1, the next after
        // 0.2. Each delay runs on the member's own timer, and the Ref covers a ball destroyed
        // meanwhile.
        for (size_t i = 1; i < group.size(); ++i) {
            engine::Ref<Ball> member = group[i];
            member->timer->addJob(std::make_shared<orrery::Timer::TimerJob>(
                [member] {
                    Ball* b = member.get();
                    if (!b) return;
                    if (b->isOryginal)
                        b->changeToGray(true);
                    else
                        b->explode(true);
                },
                static_cast<float>(i) * 0.1f, false));
            member->timer->play();
        }
        explode(true);
    } else if (!holder) {
        explode(false);
    }
    if (holder) engine::componentAs<HitTarget>(holder)->shotEnded(*this, popped);
}

}  // namespace popshot
