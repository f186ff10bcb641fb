// Firing, the magazine, straightening the gun and the player's reactions to
// the waypoints of its route.
#include <memory>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/render/renderers.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage_finish.h"
#include "src/paths/path_follower.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/timing/easing.h"
#include "src/timing/fixed_timer.h"
#include "src/timing/timer.h"
#include "src/trace/trace.h"

namespace popshot {

using engine::Vec3;

namespace {

// Slots hold their ball as a child, so moving a ball between slots is just a change of parent.
// Gives null for an unset slot as well as an empty one.
Ball* ballIn(const engine::Ref<engine::Transform>& slot) {
    engine::Transform* t = slot.get();
    return t ? t->gameObject().getComponentInChildren<Ball>() : nullptr;
}
}  // namespace

// What the two callbacks of one shot share.
struct Player::Shot {
    engine::Ref<Ball> ball;
    Vec3 startScale;
    Vec3 startPosition;
    Vec3 endPosition;
    std::function<void()> onEndDelegate;
    engine::Ref<engine::TrailRenderer> trailRenderer;

    // Both the progress and the end callback may get here, but the magazine must be reloaded once
    // per shot. The delegate is cleared before it is called, so a nested call finds nothing to
    // run.
    void runEndDelegateOnce() {
        if (!onEndDelegate) return;
        auto callback = std::move(onEndDelegate);
        onEndDelegate = nullptr;
        callback();
    }
};

// Allows one shot at a time: while the shoot timer plays, the request is dropped, though the
// viewfinder is hidden all the same.
void Player::playBall() {
    if (!Game::instance || Game::instance->getIsGameOver()) return;
    setViewfinderVisible(false);
    orrery::FixedTimer* t = shootTimer.get();
    if (t && !t->isPlaying()) {
        engine::Ref<Player> self = this;
        shoot([self] {
            Player* p = self.get();
            if (!p) return;
            Level* l = Game::currentLevel();
            // Read when the shot ends, not when it is fired. Once the stage index has passed the
            // last stage, no new balls are added and the magazine runs down.
            bool inWaves = l && l->getStageIndex() < static_cast<int>(l->stages.size());
            p->reload(inWaves);
            p->isShooting = false;
        });
    } else {
        isShooting = false;
    }
}

void Player::shoot(std::function<void()> onEndDelegate) {
    Ball* ball = bulletPoints.empty() ? nullptr : ballIn(bulletPoints[0]);
    engine::Transform* start = shootStartPoint.get();
    engine::Transform* g = gun.get();
    // An empty magazine fires nothing; the next ball to arrive can be fired.
    if (!ball || !start || !g) {
        isShooting = false;
        return;
    }
    if (auto* a = myAnimator.get()) a->setTrigger("Shot");
    // The flight lasts as long as this flag does: when it is cleared, the next progress call ends
    // the shot early.
    ball->isShooting = true;
    engine::Transform& bt = ball->transform();
    // The ball leaves the player's hierarchy, because reload counts the balls beneath the player
    // to tell whether the magazine is empty.
    if (Game::instance && Game::instance->board) bt.setParent(Game::instance->board.get(), true);
    bt.setPosition(start->position());

    auto shot = std::make_shared<Shot>();
    shot->ball = ball;
    shot->onEndDelegate = std::move(onEndDelegate);
    shot->trailRenderer = ball->gameObject().getComponentInChildren<engine::TrailRenderer>();
    if (auto* trail = shot->trailRenderer.get()) {
        trail->setEnabled(true);
        trail->emitting = true;
    }
    std::string colour = ball->materialName();
    ball->gameObject().setName("Ball_shoot_" + std::to_string(shootIndex) + "_" + colour);
    trace::emit("shot", {{"index", shootIndex}, {"color", colour}});
    if (Game::instance) Game::instance->playSound(Game::instance->shotSound, start->position());
    shootIndex += 1;

    shot->startPosition = bt.position();
    shot->endPosition = start->position() + g->forward() * AIM_DISTANCE;
    bt.lookAt(shot->endPosition);
    shot->startScale = bt.localScale();
    // shootSpeed is time per unit of distance, so a larger value makes a slower ball. The default
    // 0.01 over 70 units gives a flight of 0.7.
    float flight = engine::distance(shot->startPosition, shot->endPosition) * shootSpeed;
    if (auto* body = ball->myRigidbody.get()) body->setConstraints(engine::RigidbodyConstraints::FreezeRotation);

    engine::Ref<orrery::FixedTimer> timerRef = shootTimer;
    // Here p runs from 0 at the muzzle to 1 at the end point, unlike the callback in
    // stightenTheGun, which receives the remaining share.
    auto progress = [shot, timerRef](float p) {
        Ball* b = shot->ball.get();
        if (b && b->isShooting) {
            Vec3 s = engine::mathf::lerp(shot->startScale, {2, 2, 2}, p);
            b->transform().setLocalScale(s);
            Vec3 position = engine::mathf::lerp(shot->startPosition, shot->endPosition, p);
            if (auto* body = b->myRigidbody.get())
                body->movePosition(position);
            else
                b->transform().setPosition(position);
            return;
        }
        // The ball is gone or has stopped flying before its end point. The reload happens now
        // instead of after the full flight time, and the timer is reset so that the next shot can
        // start.
        shot->runEndDelegateOnce();
        if (auto* t = timerRef.get()) t->reset();
    };
    auto end = [shot] {
        if (Ball* b = shot->ball.get()) {
            // Still in flight at the end of its way: the shot met nothing.
            if (b->isShooting && Game::instance) Game::instance->shotMissed(b->transform().position());
            b->onShootEnd();
        }
        shot->runEndDelegateOnce();
        if (auto* trail = shot->trailRenderer.get()) trail->emitting = false;
    };
    timerRef->addJob(std::make_shared<orrery::FixedTimer::TimerJob>(progress, end, flight, false));
    timerRef->play();
}

// Moves each ball one slot forward, then fills the last slot or, without a refill, checks for the
// end. With A fired, B, C and D move to slots 0, 1 and 2. Going upwards matters: each slot is
// emptied before the ball behind it moves in.
void Player::reload(bool addNewBall) {
    for (size_t i = 0; i < 3 && i + 1 < bulletPoints.size(); ++i) {
        Ball* ball = ballIn(bulletPoints[i + 1]);
        engine::Transform* slot = bulletPoints[i].get();
        if (!ball || !slot) continue;
        ball->transform().setParent(slot, true);
        ball->transform().setLocalPosition({});
        // The ball in the firing slot is shown at scale 2, while new ones enter slot 3 at scale 1.
        if (i == 0) ball->transform().setLocalScale({2, 2, 2});
    }
    if (addNewBall) {
        Ball* prefab = ballPrefab.get();
        engine::Transform* last = bulletPoints.size() > 3 ? bulletPoints[3].get() : nullptr;
        if (prefab && last && Game::instance) {
            engine::GameObject& copy = scene().instantiate(prefab->gameObject(), last);
            if (Ball* b = copy.getComponent<Ball>()) b->setMaterial(Game::instance->getRandomMaterial());
            copy.transform().setLocalPosition({});
            copy.transform().setLocalScale({1, 1, 1});
            copy.setActive(true);
        }
    } else if (gameObject().getComponentsInChildren<Ball>().empty()) {
        // No refill is due and no ball is left beneath the player, so the finish is told that the
        // magazine has run out.
        if (Level* l = Game::currentLevel())
            if (StageFinish* finish = l->stageFinish.get()) finish->maybeEnd(true);
    }
    if (gameObject().getComponentsInChildren<Ball>().size() > 4)
        engine::Log::warning("Player.reload() ther is more balls than 4!");
}

// Eases the gun back to zero local rotation over 0.5. Only isStraighteningTheGun is cleared at the
// end; isBusy stays set until onPathElementReached clears it.
void Player::stightenTheGun() {
    isBusy = true;
    isStraighteningTheGun = true;
    engine::Transform* g = gun.get();
    if (!g) return;
    Vec3 startAngles = g->localEulerAngles();
    engine::Ref<engine::Transform> gunRef = g;
    auto progress = [gunRef, startAngles](float remaining) {
        engine::Transform* t = gunRef.get();
        if (!t) return;
        float e = orrery::Utils::interpolateAccelerateDecelerate(1 - remaining);
        // Angles wrap, so lerpAngle takes the short way: from 350 the gun turns 10 degrees up to
        // 360, passing 355 halfway, instead of swinging back through 180.
        t->setLocalEulerAngles({engine::mathf::lerpAngle(startAngles.x, 0, e),
                                engine::mathf::lerpAngle(startAngles.y, 0, e),
                                engine::mathf::lerpAngle(startAngles.z, 0, e)});
    };
    engine::Ref<Player> self = this;
    auto end = [self, gunRef] {
        if (Player* p = self.get()) p->isStraighteningTheGun = false;
        // Sets the exact rest pose, wherever the last progress call left the gun.
        if (engine::Transform* t = gunRef.get()) t->setLocalEulerAngles({});
    };
    straightenTimer->addJob(std::make_shared<orrery::Timer::TimerJob>(progress, end, 0.5f, false));
    straightenTimer->play();
}

// Clearing the drag base makes the first drag at a new stop start from the centre, not from the
// aim used at the previous one.
void Player::halt() {
    if (auto* f = pathFollower.get()) f->currentSpeed = 0;
    lastDragOffset = {};
}

// Decides whether to walk on, wait or open fire. The last waypoint wins over any flag, and then
// the flags are tested in the order end, shooting, middle, start. The follower never advances by
// itself, so a waypoint with no flag set leaves the player there, busy.
void Player::onPathElementReached(PathElement& element, bool isLast) {
    PathFollower* follower = pathFollower.get();
    Level* l = Game::currentLevel();
    if (isLast) {
        if (follower) follower->setEnabled(false);
        halt();
        if (l && l->stageFinish) {
            // Aiming is unlocked for the finish, as at a shooting stop. Without a finish the
            // route's end goes to maybeGameOver and the player stays as busy as before.
            isBusy = false;
            l->stageFinish->start();
        } else if (Game::instance) {
            Game::instance->maybeGameOver(true);
        }
        setViewfinderVisible(false);
        return;
    }
    isBusy = true;
    if (element.isEnd) {
        if (follower) follower->maybeGoToNextTarget();
        setViewfinderVisible(false);
    } else if (element.isShooting) {
        halt();
        // Cleared before the stage starts, so the player can already aim when onStageStart runs.
        isBusy = false;
        if (l) l->onStageStart();
    } else if (element.isMiddle) {
        if (follower) follower->maybeGoToNextTarget();
    } else if (element.isStart) {
        // With the play panel due, the player waits at the start; otherwise it walks on at once.
        if (Game::instance && !Game::instance->showPlayPanel) {
            if (follower) follower->maybeGoToNextTarget();
        } else {
            halt();
        }
    }
}

void Player::playHit() {
    if (auto* a = myAnimator.get()) {
        // Replaces the double speed set in awake, and nothing here sets it back.
        a->speed = 1;
        a->setTrigger("Hit");
    }
}

void Player::playPrepare() {
    if (auto* a = myAnimator.get()) a->setTrigger("Prepare");
}

}  // namespace popshot
