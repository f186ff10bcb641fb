// A ball's contacts while it flies, attaching to the figure it hits, and the
// end of a shot.
#include "src/targets/ball.h"
#include "engine/core/game_object.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/player/player.h"
#include "src/targets/bomb.h"
#include "src/targets/bonus.h"
#include "src/targets/collision_roles.h"
#include "src/targets/demolishable_obstacle.h"
#include "src/targets/enemy.h"
#include "src/targets/wall.h"
#include "src/timing/timer.h"

namespace popshot {

using engine::Vec3;

namespace {
// The flying ball inherits the side of the ball it touched: it joins a list only if `touched` is
// in it, and not twice. Call it for each side list; those without `touched` stay as they are.
void appendOnce(std::vector<engine::Ref<Ball>>& list, const Ball& touched, Ball& flying) {
    bool hasTouched = false, hasFlying = false;
    for (auto& r : list) {
        hasTouched |= r.get() == &touched;
        hasFlying |= r.get() == &flying;
    }
    if (hasTouched && !hasFlying) list.emplace_back(&flying);
}

bool contains(const std::vector<engine::Ref<Ball>>& list, const Ball& ball) {
    for (const auto& r : list)
        if (r.get() == &ball) return true;
    return false;
}

// Whether `ball` touches one of the enemy's own balls that is still whole,
// touching as the group search judges it.
bool touchesOwnBall(const Ball& ball, Enemy& enemy) {
    Vec3 at = ball.transform().position();
    float scale = ball.transform().lossyScale().x;
    for (Ball* b : enemy.gameObject().getComponentsInChildren<Ball>()) {
        // The ball is already parented under the enemy here, so the search finds it too and must
        // skip it. Balls stuck on by earlier shots (`isOryginal` false) and balls already popping
        // don't count either.
        if (b == &ball || !b->isOryginal || b->getIsExploded()) continue;
        float reach = (scale + b->transform().lossyScale().x) * GROUP_NEIGHBOUR_FACTOR;
        if (engine::distance(at, b->transform().position()) <= reach) return true;
    }
    return false;
}
}  // namespace

void Ball::awake() {
    timer = &gameObject().addComponent<orrery::Timer>();
    // Starts from the opposite of the role needed, so that the early return in followShooting()
    // can't skip the first assignment. At rest `crowdRole_` starts false while `!isShooting` is
    // true; they differ, and the Crowd role is set.
    crowdRole_ = isShooting;
    followShooting();
}

void Ball::onEnable() { followShooting(); }
void Ball::fixedUpdate() { followShooting(); }

void Ball::followShooting() {
    // Runs on each physics step, so it walks the child colliders only when `isShooting` has
    // changed since the last call.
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

// Puts the ball's centre, not its edge, on the nearest point of the other collider.
void Ball::placeOn(engine::Collider& other) { transform().setPosition(other.closestPoint(transform().position())); }

void Ball::myOnContactEnter(engine::Collider& other) {
    // One shot can report several contacts. The first that ends it clears `isShooting`, and the
    // later ones stop here.
    if (!isShooting) return;
    engine::GameObject& otherObject = other.gameObject();
    if (Ball* touched = otherObject.getComponentInParent<Ball>()) {
        // Two balls in flight pass each other.
        if (touched->isShooting) return;
        Enemy* enemy = touched->getComponentInParent<Enemy>();
        Bonus* bonus = touched->getComponentInParent<Bonus>();
        if (enemy && !enemy->getIsDestroyed()) {
            attachToEnemy(*touched, *enemy, other);  // ends the shot
        } else if (bonus && !bonus->getIsDestroyed()) {
            attachToBonus(*touched, *bonus, other);
            placeOn(other);
            onShootEnd();
        } else {
            // A ball of no figure, or of one already destroyed, doesn't stop the shot.
            return;
        }
        if (Game::instance) Game::instance->ballStuck(transform().position());
        return;
    }
    if (Bomb* bomb = otherObject.getComponentInParent<Bomb>()) {
        // A barrel that has already blown up is ignored and the shot flies on, which also keeps
        // explode() from running twice.
        if (bomb->getIsDestroyed()) return;
        placeOn(other);
        bomb->explode();
        onShootEnd();
        return;
    }
    if (otherObject.getComponentInParent<Wall>() || otherObject.getComponentInParent<DemolishableObstacle>()) {
        placeOn(other);
        // At a wall, obstacle or barrel the ball has not been attached to a figure, so
        // onShootEnd() normally finds no group and pops it without points. Contacts with other
        // objects leave it flying.
        onShootEnd();
    }
}

void Ball::attachToEnemy(Ball& touched, Enemy& enemy, engine::Collider& other) {
    engine::Transform& self = transform();
    if (auto* body = myRigidbody.get()) {
        body->setConstraints(engine::RigidbodyConstraints::FreezeAll);
        placeOn(other);
    }
    // The parent and the side lists must be set before onShootEnd(), which finds the enemy through
    // the parents and picks the reaction from the lists.
    self.setParent(touched.transform().parent(), true);
    appendOnce(enemy.leftBalls, touched, *this);
    appendOnce(enemy.centerBalls, touched, *this);
    appendOnce(enemy.rightBalls, touched, *this);
    if (Game::instance)
        if (Level* level = Game::instance->getCurrentLevel())
            if (Player* player = level->player.get())
                if (engine::Transform* gun = player->gun.get()) self.lookAt(gun->position());
    // `r` is the centre distance at which the two spheres just touch, taking scale as diameter.
    // The ball first moves 2r along its own forward axis, towards the gun if there is one, so that
    // it settles on the side the shot came from. With both scales 0.6, r is 0.6; a ball 0.3 in
    // front of the touched centre moves 1.2 out to 1.5, then one step of 0.9 brings it back to
    // 0.6.
    float r = (touched.transform().lossyScale().x + self.lossyScale().x) * 0.5f;
    self.translate({0, 0, 2 * r});
    // Pull back against the touched ball, bounded and only while it helps.
    float d = engine::distance(self.position(), touched.transform().position());
    float p = d;
    int counter = -1;
    // Off the straight line one step isn't enough, so it repeats until the distance is down to `r`
    // or starts to grow. The counter starts at -1, which allows at most 101 steps.
    while (r < d && d <= p) {
        self.translate({0, 0, -(d - r)});
        p = d;
        d = engine::distance(self.position(), touched.transform().position());
        if (++counter > 99) break;
    }
    onShootEnd();
}

// Unlike attachToEnemy(), this leaves ending the shot to the caller.
void Ball::attachToBonus(Ball& touched, Bonus& bonus, engine::Collider& other) {
    if (auto* body = myRigidbody.get()) {
        body->setConstraints(engine::RigidbodyConstraints::FreezeAll);
        placeOn(other);
    }
    transform().setParent(touched.transform().parent(), true);
    appendOnce(bonus.balls, touched, *this);
}

void Ball::onShootEnd() {
    if (auto* body = myRigidbody.get()) body->setConstraints(engine::RigidbodyConstraints::FreezeAll);
    if (auto* trail = gameObject().getComponentInChildren<engine::TrailRenderer>()) trail->emitting = false;
    if (!isShooting) return;
    // Cleared before the outcome is worked out, so a shot is settled once; the next
    // followShooting() then moves the ball to the crowd.
    isShooting = false;
    Enemy* enemy = getComponentInParent<Enemy>();
    Bonus* bonus = getComponentInParent<Bonus>();
    std::vector<Ball*> group{this};
    if (enemy)
        GetSiblings(*this, group, enemy->gameObject().getComponentsInChildren<Ball>(), true, true);
    else if (bonus)
        GetSiblings(*this, group, bonus->gameObject().getComponentsInChildren<Ball>(), true, true);
    // Puts this ball at index 0 and the rest nearest first, so the pops spread outwards from the
    // point of impact.
    group = SortBallsByDistance(group, *this);
    if (group.size() >= 2) {
        // Member i starts i * 0.1 s later: in a group of three, this ball pops at once, the next
        // starts at 0.1 s and the last at 0.2 s. The figure's own balls pulse before popping;
        // stuck ones pop directly. The job holds a Ref because the ball may be gone by then.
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
        if (enemy) enemy->onEnemyHit();
    } else if (!enemy && !bonus) {
        // No figure was hit, so it pops without points. A lone ball on a bonus matches no branch
        // and simply stays stuck.
        explode(false);
    } else if (enemy && !touchesOwnBall(*this, *enemy)) {
        fallAway(*enemy);
        return;
    }
    // Reached after a pop as well as after a lone ball stuck beside one of the enemy's own. The
    // pops finish later on timers, so the parent and side lists are still intact for the reaction.
    if (enemy && !enemy->getIsDestroyed()) enemyReaction(*enemy);
}

// A shot that met only balls stuck on the enemy, and popped none of them,
// would lengthen a rod in front of the figure that shields its own balls for
// good, every hit on it holding the enemy back. It falls away instead, like
// a ball of a figure falling apart: no reaction, no pause.
void Ball::fallAway(Enemy& enemy) {
    // Undoes what attachToEnemy() added, so the side lists no longer hold a ball that has left the
    // figure.
    for (auto* list : {&enemy.leftBalls, &enemy.centerBalls, &enemy.rightBalls})
        std::erase_if(*list, [this](const engine::Ref<Ball>& r) { return r.get() == this; });
    fallAndFade(enemy.transform().parent());
}

void Ball::enemyReaction(Enemy& enemy) {
    enemy.maybeSetSadFace();
    bool groin = false;
    if (engine::Transform* parent = transform().parent())
        for (Ball* b : parent->gameObject().getComponentsInChildren<Ball>()) groin |= enemy.stomach.get() == b;
    // The groin wins over the sides, and the sides are tried left, centre, right; a ball in both
    // the centre and right lists gives the centre reaction. A ball in no list gets the centre one
    // too.
    const std::string* trigger = &Enemy::HIT_FROM_CENTER;
    if (groin)
        trigger = &Enemy::HIT_THE_GROIN;
    else if (contains(enemy.leftBalls, *this))
        trigger = &Enemy::HIT_FROM_LEFT;
    else if (contains(enemy.centerBalls, *this))
        trigger = &Enemy::HIT_FROM_CENTER;
    else if (contains(enemy.rightBalls, *this))
        trigger = &Enemy::HIT_FROM_RIGHT;
    enemy.setAnimationTrigger(*trigger);
}

}  // namespace popshot
