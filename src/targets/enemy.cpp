/*
 * Runs an enemy made of balls from its walk along the path to its falling apart. A fired ball is
 * attached by answerHit(); shotEnded() then chooses between knock-back, hit reaction and letting
 * the ball drop, and ballPopped() leads to incDestoryedBalls(), which decides whether the figure
 * is finished. Three timers keep the effects apart: timer for the face and the disappearance,
 * timer2 for moving the figure, timer3 for the pause after a hit. Their callbacks hold a Ref and
 * check it, since the enemy may be destroyed before they run.
 */
#include "src/targets/enemy.h"
#include <memory>
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/renderers.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage.h"
#include "src/game/stage_finish.h"
#include "src/paths/path_follower.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/targets/collision_roles.h"
#include "src/timing/easing.h"
#include "src/timing/timer.h"
#include "src/trace/trace.h"

namespace popshot {

using engine::Vec3;

namespace {
// Both callbacks get the time left as a share: progress functions here use 1 - r to count from 0
// to 1.
void addJob(orrery::Timer& timer, float duration, std::function<void(float)> progress, std::function<void()> end) {
    timer.addJob(std::make_shared<orrery::Timer::TimerJob>(std::move(progress), std::move(end), duration, false));
    timer.play();
}

// Switches only the colliders that are not triggers, on the object that carries the ball's mesh.
void setSolidCollider(Ball& ball, bool enabled) {
    if (auto* r = ball.meshRenderer.get())
        for (engine::Collider* c : r->gameObject().getComponents<engine::Collider>())
            if (!c->isTrigger) c->setEnabled(enabled);
}

void stopBody(engine::Rigidbody* body) {
    if (!body) return;
    body->setVelocity({});
    body->setKinematic(true);
}

bool contains(const std::vector<engine::Ref<Ball>>& list, const Ball& ball) {
    for (const auto& r : list)
        if (r.get() == &ball) return true;
    return false;
}

}  // namespace

void Enemy::awake() {
    timer = &gameObject().addComponent<orrery::Timer>();
    timer2 = &gameObject().addComponent<orrery::Timer>();
    timer3 = &gameObject().addComponent<orrery::Timer>();
    pathFollower = getComponent<PathFollower>();
    // The figure stands still until its speed is raised from elsewhere or by the end of a hit
    // pause.
    if (auto* f = pathFollower.get()) f->currentSpeed = 0;
    if (auto* c = myCollider.get()) setCollisionRole(*c, CollisionRole::FigureBody);
}

void Enemy::onStart() {
    if (auto* a = animator.get())
        a->setInteger("idleIndex", (Game::instance ? Game::instance->random.range(0, 6) : 0) + 1);
    for (Ball* b : gameObject().getComponentsInChildren<Ball>()) {
        if (auto* body = b->myRigidbody.get()) body->setConstraints(engine::RigidbodyConstraints::FreezeAll);
        // While the figure is whole its balls have no solid colliders; fallApartAndFade() turns
        // them on again.
        setSolidCollider(*b, false);
    }
}

void Enemy::doUpdate() {
    engine::Animator* a = animator.get();
    if (!a) return;
    float speed = 1;
    if (auto clip = a->currentClipName(0); clip && *clip == "Walking") {
        PathFollower* f = pathFollower.get();
        // The walking clip follows the path speed: 8 gives 2, while 0.5 would give 0.125 and is
        // raised to 0.25. Other clips keep 1.
        speed = std::max((f ? f->currentSpeed : 0) * 0.25f, 0.25f);
    }
    a->setFloat("speed", speed);
}

HitAnswer Enemy::answerHit(Ball& ball, Ball* touched, engine::Collider& other) {
    if (!touched || isDestroyed) return HitAnswer::Ignored;
    engine::Transform& self = ball.transform();
    if (auto* body = ball.myRigidbody.get()) {
        body->setConstraints(engine::RigidbodyConstraints::FreezeAll);
        ball.placeOn(other);
    }
    // Sharing the touched ball's parent makes the new ball part of the figure for the group search
    // and for the groin test in reactToHit().
    self.setParent(touched->transform().parent(), true);
    // The side lists later tell reactToHit() from where the figure was hit.
    joinList(leftBalls, *touched, ball);
    joinList(centerBalls, *touched, ball);
    joinList(rightBalls, *touched, ball);
    if (Game::instance)
        if (Level* level = Game::instance->getCurrentLevel())
            if (Player* player = level->player.get())
                if (engine::Transform* gun = player->gun.get()) self.lookAt(gun->position());
    // Half the sum of both scales is the distance at which two spheres just touch: two balls of
    // scale 0.4 give 0.4. The new ball is first pushed out by twice that, towards the gun if there
    // is one, and then drawn in.
    float r = (touched->transform().lossyScale().x + self.lossyScale().x) * 0.5f;
    self.translate({0, 0, 2 * r});
    // Pull back against the touched ball, bounded and only while it helps.
    float d = engine::distance(self.position(), touched->transform().position());
    float p = d;
    int counter = -1;
    // With r = 0.4 and d = 0.9 the ball moves back 0.5 and touches if the centres lie on its line
    // of travel. Off that line it stays further away and tries again, until a step increases the
    // distance. The counter starts at -1, so at most 101 steps are made.
    while (r < d && d <= p) {
        self.translate({0, 0, -(d - r)});
        p = d;
        d = engine::distance(self.position(), touched->transform().position());
        if (++counter > 99) break;
    }
    return HitAnswer::Stuck;
}

// A popped group always knocks the figure back. A ball that popped nothing must touch a whole own
// ball, otherwise it drops without any reaction.
void Enemy::shotEnded(Ball& ball, bool popped) {
    if (popped) {
        onEnemyHit();
    } else if (!touchesOwnBall(ball)) {
        fallAway(ball);
        return;
    }
    if (!isDestroyed) reactToHit(ball);
}

PopScore Enemy::ballPopped(Ball& ball) {
    // Reached only for pops that count as hits, so balls ended with explode(false) neither score
    // nor come back here.
    incDestoryedBalls(&ball, false);
    return {1, "enemy"};
}

// Whether `ball` touches one of the figure's own balls that is still whole,
// touching as the group search judges it.
bool Enemy::touchesOwnBall(const Ball& ball) const {
    Vec3 at = ball.transform().position();
    float scale = ball.transform().lossyScale().x;
    for (Ball* b : gameObject().getComponentsInChildren<Ball>()) {
        // The ball itself is under the figure by now and would otherwise be found at distance 0.
        // Stuck balls and balls already exploding do not count either.
        if (b == &ball || !b->isOryginal || b->getIsExploded()) continue;
        float reach = (scale + b->transform().lossyScale().x) * GROUP_NEIGHBOUR_FACTOR;
        if (engine::distance(at, b->transform().position()) <= reach) return true;
    }
    return false;
}

// A shot that met only balls stuck on the figure, and popped none of them,
// would lengthen a rod in front of the figure that shields its own balls for
// good, every hit on it holding the figure back. It falls away instead, like
// a ball of a figure falling apart: no reaction, no pause.
void Enemy::fallAway(Ball& ball) {
    // Undoes the joining of the side lists in answerHit(), so that they keep no ball that has left
    // the figure.
    for (auto* list : {&leftBalls, &centerBalls, &rightBalls})
        std::erase_if(*list, [&ball](const engine::Ref<Ball>& r) { return r.get() == &ball; });
    ball.fallAndFade(transform().parent());
}

// The groin reaction goes before the side ones and applies when the stomach ball is under the same
// parent as the shot. After it come left, centre and right in that order; a ball in none of the
// lists counts as a hit from the centre.
void Enemy::reactToHit(Ball& ball) {
    maybeSetSadFace();
    bool groin = false;
    if (engine::Transform* parent = ball.transform().parent())
        for (Ball* b : parent->gameObject().getComponentsInChildren<Ball>()) groin |= stomach.get() == b;
    const std::string* trigger = &HIT_FROM_CENTER;
    if (groin)
        trigger = &HIT_THE_GROIN;
    else if (contains(leftBalls, ball))
        trigger = &HIT_FROM_LEFT;
    else if (contains(centerBalls, ball))
        trigger = &HIT_FROM_CENTER;
    else if (contains(rightBalls, ball))
        trigger = &HIT_FROM_RIGHT;
    setAnimationTrigger(*trigger);
}

// Sorts the figure's balls into whole own ones and the others, stuck or exploding. Without force
// the figure dies once, when no whole own ball is left; with force it dies whatever remains. The
// ball passed in plays no part.
void Enemy::incDestoryedBalls(Ball*, bool forceDestroy) {
    destroyedBalls += 1;
    std::vector<Ball*> remaining, others;
    for (Ball* b : gameObject().getComponentsInChildren<Ball>())
        (b->isOryginal && !b->getIsExploded() ? remaining : others).push_back(b);
    if (!forceDestroy && (!remaining.empty() || isDestroyed)) return;
    isDestroyed = true;
    trace::emit("enemy_destroyed", {{"name", gameObject().name()}, {"forced", forceDestroy}});
    // What is not part of a ball (the blob shadow) goes at once: the balls
    // fall apart, and no dark patch may stay behind on the empty road.
    for (engine::MeshRenderer* r : gameObject().getComponentsInChildren<engine::MeshRenderer>())
        if (!r->getComponentInParent<Ball>()) r->setEnabled(false);
    if (Game::instance) Game::instance->enemyFellApart(transform().position());
    if (auto* f = pathFollower.get()) f->setEnabled(false);
    setAnimationTrigger(DYING);
    if (auto* a = animator.get()) a->applyRootMotion = true;
    // The knock-back of onEnemyHit() sets the position from the same timer, so the timer is reset
    // before the rise is added; two jobs would pull the figure to different places.
    timer2->reset();
    engine::Ref<Enemy> self = this;
    addJob(
        *timer2, 0.5f,
        [self](float) {
            if (Enemy* e = self.get())
                e->transform().setPosition(e->transform().position() + Vec3{0, engine::Time::deltaTime(), 0});
        },
        [] {});
    // These balls pop without points. Those already exploding are left alone by explode() itself.
    for (Ball* b : others) b->explode(false);
    if (forceDestroy) {
        if (Game::instance)
            for (Ball* b : remaining) Game::instance->showStagePoints(b->transform().position(), 1);
        fallApartAndFade();
    } else {
        if (auto* c = myCollider.get()) c->setEnabled(false);
        stopBody(myRigidbody.get());
        disapear();
    }
    // Stage and finish are asked only now, with isDestroyed already set on this enemy.
    if (Stage* stage = getComponentInParent<Stage>()) stage->maybeEnd();
    if (StageFinish* finish = getComponentInParent<StageFinish>()) finish->maybeEnd(false);
    if (Game::instance) Game::instance->updateProgress();
}

void Enemy::fallApartAndFade() {
    engine::Transform* parent = transform().parent();
    for (Ball* b : gameObject().getComponentsInChildren<Ball>()) {
        // The falling balls need solid colliders again to land on the scenery.
        setSolidCollider(*b, true);
        // Moving each ball to the figure's parent keeps it from being destroyed together with the
        // figure in disapear().
        b->fallAndFade(parent);
    }
    if (auto* c = myCollider.get()) c->setEnabled(false);
    stopBody(myRigidbody.get());
    disapear();
}

// Waits 2, sinks the figure by 2 units during another 2 and then destroys it. The start position
// is read after the wait, because the rise begun in incDestoryedBalls() has moved the figure by
// then.
void Enemy::disapear() {
    engine::Ref<Enemy> self = this;
    addJob(*timer, 2.0f, nullptr, [self] {
        Enemy* e = self.get();
        if (!e) return;
        Vec3 start = e->transform().position();
        Vec3 end = start - Vec3{0, 2, 0};
        addJob(
            *e->timer, 2.0f,
            [self, start, end](float r) {
                if (Enemy* x = self.get()) x->transform().setPosition(engine::mathf::lerp(start, end, 1 - r));
            },
            [self] {
                if (Enemy* x = self.get()) x->gameObject().destroy();
            });
    });
}

// Pushes the figure 2 units against its facing with a soft start and end: facing +z at z = 10 it
// ends at z = 8. The height stays that of the start, and the last callback sets the exact end
// point.
void Enemy::onEnemyHit() {
    Vec3 start = transform().position();
    Vec3 end = start - transform().forward() * 2.0f;
    engine::Ref<Enemy> self = this;
    addJob(
        *timer2, 0.5f,
        [self, start, end](float r) {
            float e = orrery::Utils::interpolateAccelerateDecelerate(1 - r);
            if (Enemy* x = self.get())
                x->transform().setPosition(
                    {engine::mathf::lerp(start.x, end.x, e), start.y, engine::mathf::lerp(start.z, end.z, e)});
        },
        [self, start, end] {
            if (Enemy* x = self.get()) x->transform().setPosition({end.x, start.y, end.z});
        });
}

bool Enemy::setFace(const engine::TexturePtr& texture) {
    Ball* f = face.get();
    engine::MeshRenderer* r = f ? f->meshRenderer.get() : nullptr;
    if (!r || !texture) return false;
    const auto& materials = r->materials();
    // The face is the second material of the face ball; without one nothing is changed. The result
    // tells maybeSetSadFace() whether a change back has to be planned.
    if (materials.size() < 2 || !materials[1]) return false;
    if (materials[1]->name == texture->name) return false;
    materials[1]->mainTexture = texture;
    return true;
}

void Enemy::maybeSetSadFace() {
    if (!Game::instance || !setFace(Game::instance->sadFace)) return;
    engine::Ref<Enemy> self = this;
    addJob(*timer, 1.0f, nullptr, [self] {
        if (Enemy* e = self.get()) e->maybeSetHappyFace();
    });
}

void Enemy::maybeSetDevilFace() {
    if (Game::instance) setFace(Game::instance->devilFace);
}

void Enemy::maybeSetHappyFace() {
    if (Game::instance) setFace(Game::instance->happyFace);
}

// Fires the trigger and, for the five hit reactions, also halts the walk for 2.0; dying is not
// among them and starts no pause.
void Enemy::setAnimationTrigger(const std::string& name) {
    if (auto* a = animator.get()) a->setTrigger(name);
    bool stopping = name == HIT_THE_GROIN || name == HIT || name == HIT_FROM_LEFT || name == HIT_FROM_CENTER ||
                    name == HIT_FROM_RIGHT;
    if (!stopping) return;
    if (auto* f = pathFollower.get()) f->currentSpeed = 0;
    // The pause is started anew by every hit: with hits at 0 and 1.5 the figure walks on at 3.5,
    // not at 2.
    timer3->reset();
    engine::Ref<Enemy> self = this;
    addJob(*timer3, 2.0f, nullptr, [self] {
        if (Enemy* e = self.get())
            if (auto* f = e->pathFollower.get()) f->currentSpeed = f->forwardSpeed;
    });
}

// At an element before the last the figure heads for the next one. The last one plays the hit
// animation, which also halts it, and asks the game whether it is over. A destroyed figure does
// neither.
void Enemy::onPathElementReached(PathElement&, bool isLast) {
    if (isDestroyed) return;
    if (isLast) {
        setAnimationTrigger(HIT);
        maybeSetDevilFace();
        if (Game::instance) Game::instance->maybeGameOver(false);
        return;
    }
    if (auto* f = pathFollower.get()) f->maybeGoToNextTarget();
}

}  // namespace popshot
