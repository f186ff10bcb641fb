// The second half of the player's frame: the camera sways while walking,
// tracks the nearest enemy (touch aiming) or the aim marker (drag aiming) at
// a stop and glides back to rest; the idle gun sways.
#include <cmath>
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage_base.h"
#include "src/paths/path_follower.h"
#include "src/player/player.h"
#include "src/targets/enemy.h"

namespace popshot {

using engine::Vec3;
using engine::mathf::lerp;
using engine::mathf::lerpAngle;

namespace {
// Turns the upper half of the circle into negative angles: 350 becomes -10, while 10 stays 10.
float signedAngle(float a) { return a > 180 ? a - 360 : a; }

void writeCamera(engine::Transform& camera, float x, float yaw) {
    // Height, depth, pitch and roll are zeroed on each write, so the camera keeps only its
    // sideways shift and yaw.
    camera.setLocalPosition({x, 0, 0});
    camera.setLocalEulerAngles({0, yaw, 0});
}

// The nearest live enemy of the current stage within 100 units, else the
// waypoint the player walks to.
bool touchTarget(const Player& player, Vec3& target) {
    // The target is written only when the result is true; on false the caller centres the camera
    // instead.
    Level* level = Game::instance->getCurrentLevel();
    StageBase* stage = level ? level->getCurrentStage() : nullptr;
    Vec3 here = player.transform().position();
    float best = 100;
    bool found = false;
    if (stage) {
        for (auto& ref : stage->stageEnemies) {
            Enemy* e = ref.get();
            if (!e || e->getIsDestroyed()) continue;
            float d = engine::distance(here, e->transform().position());
            if (d < best) {
                best = d;
                target = e->transform().position();
                found = true;
            }
        }
    }
    if (found) return true;
    PathFollower* f = player.pathFollower.get();
    if (PathElement* element = f ? f->getTargetPathElement() : nullptr) {
        target = element->transform().position();
        return true;
    }
    return false;
}
}  // namespace

engine::Transform* Player::trackTarget(engine::Transform& camera, Vec3 target, float dt) {
    engine::Transform* helper = Game::instance->cameraHelper2.get();
    if (!helper) return nullptr;
    float x = camera.localPosition().x;
    float yaw = camera.localEulerAngles().y;
    // Under the camera's own parent, the helper's local position and angles can be compared
    // directly with the camera's.
    helper->setParent(camera.parent(), false);
    helper->setLocalPosition({x, 0, 0});
    helper->lookAt(target);
    float y = lerpAngle(yaw, helper->localEulerAngles().y, 5 * dt);
    // The camera slides against its turn: a yaw of 10 pulls x towards -2, and a yaw of 350, read
    // as -10, pulls it towards 2.
    x = lerp(x, -0.2f * signedAngle(y), 5 * dt);
    camera.setLocalPosition({x, 0, 0});
    helper->setLocalPosition(camera.localPosition());
    // The helper has moved along with the camera, so it must aim again from the new place. Only
    // the camera's position is written here; the callers ease its yaw from the helper returned.
    helper->lookAt(target);
    return helper;
}

void Player::swayGun(float dt) {
    engine::Transform* g = gunObject.get();
    if (!g) return;
    float y = g->localEulerAngles().y;
    float step = dt * rotateSpeed * 4;
    // The goal is always 5 degrees ahead of the present yaw, so the gun turns at a steady pace
    // rather than slowing down: 20 * rotateSpeed degrees per second, or 10 at a rotateSpeed of
    // 0.5.
    y = lerpAngle(y, rotateGunRight ? y + 5 : y - 5, step);
    g->setLocalEulerAngles({0, y, 0});
    float m = engine::mathf::normalizeAngle(y);
    // The swing turns back just past 4 degrees on one side and just below 356, which is -4, on the
    // other.
    if (rotateGunRight && m > 4 && m < 6) rotateGunRight = false;
    if (!rotateGunRight && m > 354 && m < 356) rotateGunRight = true;
}

void Player::updateCameraAndGun() {
    float dt = engine::Time::deltaTime();
    // The pace of the sway swells and fades: it eases towards 1 until it passes 0.75, then towards
    // 0.25 until it drops below 0.5. Each goal lies beyond its turning point, because easing slows
    // down near the goal and might never reach it.
    if (isRotateSpeedInc) {
        rotateSpeed = lerpAngle(rotateSpeed, 1, dt);
        if (rotateSpeed > 0.75f) isRotateSpeedInc = false;
    } else {
        rotateSpeed = lerpAngle(rotateSpeed, 0.25f, dt);
        if (rotateSpeed < 0.5f) isRotateSpeedInc = true;
    }
    if (isStraighteningTheGun) centerCamera = true;
    engine::Camera* cameraComponent = Game::instance ? Game::instance->myCamera.get() : nullptr;
    if (!cameraComponent) return;
    engine::Transform& camera = cameraComponent->transform();
    float x = camera.localPosition().x;
    float yaw = camera.localEulerAngles().y;

    // Centring comes before sway and tracking, which wait until it is done. While x is more than
    // 0.5 off it moves at a steady 5 units per second, and the yaw eases to 0; once both are
    // within 0.5 the camera snaps to rest.
    if (centerCamera) {
        if (x > 0.5f)
            x = lerp(x, x - 1, 5 * dt);
        else if (x < -0.5f)
            x = lerp(x, x + 1, 5 * dt);
        if (std::fabs(Game::FixAngle(yaw)) > 0.5f) yaw = lerpAngle(yaw, 0, 5 * dt);
        writeCamera(camera, x, yaw);
        if (std::fabs(x) <= 0.5f && std::fabs(Game::FixAngle(yaw)) <= 0.5f) {
            writeCamera(camera, 0, 0);
            centerCamera = false;
            // The gun's sway starts again from a standstill and picks up pace.
            rotateSpeed = 0;
        }
        return;
    }

    // While walking, the camera turns 5 degrees per second and shifts 1 unit per second the
    // opposite way, changing direction past 2 and below 358 degrees.
    if (isBusy) {
        if (rotateCameraRight) {
            yaw = lerpAngle(yaw, yaw + 2.5f, 2 * dt);
            x = lerp(x, x - 1, dt);
            float m = engine::mathf::normalizeAngle(yaw);
            // The upper bound of 90 matters: a yaw of 359 is still on the other side of zero and
            // must not count as past 2.
            if (m > 2 && m < 90) rotateCameraRight = false;
        } else {
            yaw = lerpAngle(yaw, yaw - 2.5f, 2 * dt);
            x = lerp(x, x + 1, dt);
            float m = engine::mathf::normalizeAngle(yaw);
            if (m > 270 && m < 358) rotateCameraRight = true;
        }
        writeCamera(camera, x, yaw);
        return;
    }

    if (Game::instance->getCurrentShootingMechanic() == Game::TOUCH) {
        Vec3 target;
        if (touchTarget(*this, target)) {
            if (engine::Transform* helper = trackTarget(camera, target, dt)) {
                Vec3 e = camera.eulerAngles();
                // The yaw is eased in world angles, and the pitch and roll are left as they are.
                camera.setEulerAngles({e.x, lerpAngle(e.y, helper->eulerAngles().y, dt), e.z});
            }
        } else {
            // With nothing to look at, the camera starts gliding back to rest in the next frame.
            centerCamera = true;
        }
        swayGun(dt);
        return;
    }

    if (isDrag) {
        Level* level = Game::instance->getCurrentLevel();
        engine::Transform* marker = level ? level->viewfinder.get() : nullptr;
        if (engine::Transform* helper = marker ? trackTarget(camera, marker->position(), dt) : nullptr) {
            float y = lerpAngle(camera.localEulerAngles().y, helper->localEulerAngles().y, 2.5f * dt);
            camera.setLocalEulerAngles({0, y, 0});
        }
    }
    // The sway stops while a press is held, so that it does not disturb the aim.
    if (!isAiming) swayGun(dt);
}

}  // namespace popshot
