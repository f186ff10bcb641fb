/*
 * Steers toward the target waypoint on each doUpdate(): a helper transform finds the wanted yaw,
 * the follower turns to it and walks along its own forward axis once roughly aligned. start() sets
 * the first target and maybeGoToNextTarget() the following ones. Until that call, a follower
 * within 1 unit of its target reports the arrival again on each update. A missing target or a
 * speed of zero makes updates do nothing.
 */
#include "src/paths/path_follower.h"
#include <cmath>
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "src/game/game.h"

namespace popshot {

using engine::Vec3;

void PathFollower::awake() {
    engine::Transform* parent = transform().parent();
    // Created under the follower's own parent, not under the follower, so aiming the helper leaves
    // the follower's pose alone.
    auto& h = scene().createGameObject("PathFollowerHelper_" + gameObject().name(), parent);
    helper = &h.transform();
    myRigidbody = getComponent<engine::Rigidbody>();
}

void PathFollower::start() {
    targetPathElement = path ? path->getNextPathElement(index) : nullptr;
    currentSpeed = forwardSpeed;
    lastSpeedChangeTime = engine::Time::time();
}

void PathFollower::maybeGoToNextTarget() {
    index += 1;
    PathElement* next = path ? path->getNextPathElement(index) : nullptr;
    // Must come before the target is replaced. Once this is set, doUpdate() begins to aim at
    // waypoints instead of keeping the first heading.
    currentPathElement = targetPathElement;
    if (next) {
        targetPathElement = next;
        currentSpeed = forwardSpeed;
    } else {
        // End of the route: either of these two values is enough to stop doUpdate() at its first
        // check.
        targetPathElement = nullptr;
        currentSpeed = 0;
    }
}

// Where the follower stands once its move request is carried out. A frame
// that passes without a physics step adds its stretch to the pending request
// instead of replacing it, so the walk does not slow down at high frame rates.
Vec3 PathFollower::movedPosition() const {
    const engine::Rigidbody* body = myRigidbody.get();
    if (body && body->pendingMove()) return *body->pendingMove();
    return transform().position();
}

void PathFollower::moveTo(Vec3 position) {
    if (auto* body = myRigidbody.get())
        body->movePosition(position);
    else
        transform().setPosition(position);
}

void PathFollower::stopBody() {
    if (auto* body = myRigidbody.get()) body->setVelocity({});
}

void PathFollower::doUpdate() {
    PathElement* target = targetPathElement.get();
    if (!enabled() || !target || currentSpeed == 0) return;
    engine::Transform& self = transform();
    Vec3 targetPosition = target->transform().position();

    // Heading: on the first leg the follower keeps its own heading.
    engine::Transform* h = helper.get();
    float oY = self.eulerAngles().y;
    float hY = oY;
    if (h) {
        h->setPosition(self.position());
        h->setEulerAngles(self.eulerAngles());
        if (currentPathElement && targetPathElement) {
            h->lookAt(targetPosition);
            // Keeps only the yaw, so a waypoint that lies higher or lower does not tilt the
            // heading.
            h->setEulerAngles({0, h->eulerAngles().y, 0});
        }
        hY = h->eulerAngles().y;
    }

    // Reaches 1 four seconds after start(). Until then a currentSpeed that differs from
    // forwardSpeed is eased toward it: at 2 seconds t is 0.5, and the update closes a quarter of
    // the gap.
    float t = (engine::Time::time() - lastSpeedChangeTime) * 0.25f;
    currentSpeed = t <= 1 ? engine::mathf::lerp(currentSpeed, forwardSpeed, t * t) : forwardSpeed;

    float signedDiff = Game::FixAngle(Game::FixAngle(oY) - Game::FixAngle(hY));
    float dist = engine::distance(self.position(), targetPosition);
    // Yaws on either side of the wrap can differ by almost a full turn, such as 358 and 1 giving
    // 357, so values above 355 count as aligned too.
    float absDiff = std::fabs(Game::FixAngle(hY) - Game::FixAngle(oY));
    stopBody();

    if (dist > 1 && (absDiff < 5 || absDiff > 355)) {
        Vec3 here = movedPosition();
        Vec3 p = here + self.forward() * (engine::Time::deltaTime() * currentSpeed * 0.5f);
        // A step that would end farther from the waypoint than it began lands on the waypoint
        // instead: from 0.2 short, a step of 0.5 would end 0.3 beyond it.
        if (engine::distance(p, targetPosition) > engine::distance(here, targetPosition)) p = targetPosition;
        moveTo(p);
        // Without a body the move has already taken effect, so an arrival can be reported in this
        // same update.
        dist = engine::distance(self.position(), targetPosition);
    }

    // Also runs while walking, trimming the last degrees between 5 and 1; with a larger error the
    // follower turns on the spot.
    if (dist > 1 && std::fabs(signedDiff) > 1) {
        float yaw = engine::mathf::lerpAngle(oY, hY, engine::Time::deltaTime() * angleSpeed);
        self.setEulerAngles({0, yaw, 0});
    }

    if (dist <= 1) {
        if (auto* character = pathFollowerCharacter.get())
            character->onPathElementReached(*target, path ? path->isLast(index) : false);
        stopBody();
    }
}

}  // namespace popshot
