// The player's creation and aiming: the touch ray aim, the four drag
// mechanics and the viewfinder with its row of dots.
#include "src/player/player.h"
#include <algorithm>
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/hud/play_panel.h"
#include "src/paths/path_follower.h"
#include "src/targets/enemy.h"
#include "src/timing/fixed_timer.h"
#include "src/timing/timer.h"

namespace popshot {

using engine::Vec3;

namespace {

// A missing Game counts as over, so code that runs after a false result may use Game::instance
// without checking it again.
bool gameOver() { return !Game::instance || Game::instance->getIsGameOver(); }

void setActive(const engine::Ref<engine::Transform>& t, bool active) {
    if (auto* x = t.get()) x->gameObject().setActive(active);
}
}  // namespace

// Creates the two timers and takes over the follower's speeds. The player starts busy, which
// blocks aiming until onPathElementReached meets a shooting stop or the finish and clears the
// flag.
void Player::awake() {
    straightenTimer = &gameObject().addComponent<orrery::Timer>();
    shootTimer = &gameObject().addComponent<orrery::FixedTimer>();
    pathFollower = getComponent<PathFollower>();
    if (auto* f = pathFollower.get()) {
        f->forwardSpeed = 80;
        f->angleSpeed = 8;
    }
    isBusy = true;
    if (auto* a = myAnimator.get()) a->speed = 2;
    // The shorter side is stored as the width whatever the orientation: a 1920 by 1080 screen
    // gives 1080 and 1920. onDrag scales by these values, which are read just this once.
    screenWidth = std::min(engine::Screen::width(), engine::Screen::height());
    screenHeight = std::max(engine::Screen::width(), engine::Screen::height());
}

void Player::onStart() {
    if (Game::instance && !Game::instance->showPlayPanel) {
        if (Level* l = Game::currentLevel()) l->continuePlayerFollower();
    } else if (auto* f = pathFollower.get()) {
        f->currentSpeed = 0;
    }
}

orrery::FixedTimer* Player::getShootTimer() const { return shootTimer.get(); }

float Player::limitToRange(float value, float inclusiveMinimum, float inclusiveMaximum) {
    if (value < inclusiveMinimum) return inclusiveMinimum;
    if (value > inclusiveMaximum) return inclusiveMaximum;
    return value;
}

void Player::setViewfinderVisible(bool visible) {
    if (Level* l = Game::currentLevel()) {
        setActive(l->viewfinder, visible);
        setActive(l->viewfinderHelpersWrapper, visible);
    }
}

// Starts an aim, or in TOUCH mode fires at once. The play panel is served first, and the same
// press then still goes through the busy check.
void Player::onTouch(const engine::PointerEventData& e) {
    if (!gameOver() && PlayPanel::instance && PlayPanel::instance->gameObject().activeInHierarchy())
        PlayPanel::instance->onPlayButtonClick();
    if (gameOver() || isBusy) return;
    if (Game::instance->getCurrentShootingMechanic() == Game::TOUCH) {
        engine::Camera* camera = Game::instance->myCamera.get();
        engine::Transform* g = gun.get();
        if (!camera || !g) return;
        engine::Ray ray = camera->screenPointToRay(e.position);
        Vec3 aim = ray.pointAt(AIM_DISTANCE);
        // The first hit outside the player's own hierarchy becomes the aim point, so the gun
        // cannot aim at its owner. With no such hit, the aim stays 70 units along the ray.
        for (const engine::RaycastHit& hit : engine::Physics::raycastAll(ray, AIM_DISTANCE)) {
            if (!hit.collider->gameObject().getComponentInParent<Player>(true)) {
                aim = hit.point;
                break;
            }
        }
        g->lookAt(aim);
        playBall();
        return;
    }
    isTouch = true;
    isAiming = true;
    isDrag = false;
    // The rotation is kept so that onCancel can put the gun back as the press found it.
    if (auto* g = gun.get()) {
        viewfinderOffset = g->forward() * AIM_DISTANCE;
        gunRotationAtPress = g->localRotation();
    }
    setViewfinderVisible(true);
}

void Player::onDrag(const engine::PointerEventData& e) {
    if (!Game::instance || Game::instance->getCurrentShootingMechanic() == Game::TOUCH || gameOver() || isBusy) return;
    // A drag may come without an accepted press, for example when the press fell in a busy moment.
    // It then opens the aim itself through onTouch, but not while a released shot is still
    // running.
    if (!isAiming) {
        if (isShooting) return;
        onTouch(e);
        if (!isAiming) return;
    }
    isDrag = true;
    // The drag continues from the offset of the last shot: after a shot at 100, moving 50 further
    // right gives 150. Clamping the sum keeps the stored base in range too. For a width of 1080
    // the limit is 648, which is 60 units sideways at gain 100 and 120 at gain 200.
    engine::Vec2 d = (e.position - e.pressPosition) + lastDragOffset;
    float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    d.x = limitToRange(d.x, -0.6f * w, 0.6f * w);
    d.y = limitToRange(d.y, -0.6f * h, 0.6f * h);
    tempDragOffset = d;
    Game::SHOOTING_MECHANIC m = Game::instance->getCurrentShootingMechanic();
    float s = (m == Game::DRAG_INVERTED || m == Game::DRAG_INVERTED_FAST) ? -1.0f : 1.0f;
    float gain = (m == Game::DRAG_FAST || m == Game::DRAG_INVERTED_FAST) ? 200.0f : 100.0f;
    viewfinderOffset = {s * d.x * gain / w, s * d.y * gain / h, AIM_DISTANCE};

    engine::Transform* start = shootStartPoint.get();
    engine::Transform* g = gun.get();
    Level* l = Game::currentLevel();
    engine::Transform* helper = l ? l->helper.get() : nullptr;
    if (!start || !g || !helper) return;
    engine::Transform& self = transform();
    Vec3 muzzle = start->position();
    // The target is laid out on the player's axes, not the gun's, so the gun's present turn is not
    // added to the new one.
    Vec3 a = muzzle + self.right() * viewfinderOffset.x + self.up() * viewfinderOffset.y +
             self.forward() * viewfinderOffset.z;
    helper->setPosition(a);
    // The helper looks from the target back to the muzzle, so the gun needs the opposite
    // direction: pitch negated and yaw turned by 180. A helper at pitch 10, yaw 200 gives the gun
    // pitch -10, yaw 380, which is 20. The gun keeps its own roll.
    helper->lookAt(muzzle);
    Vec3 he = helper->eulerAngles();
    helper->setEulerAngles({he.x, he.y, 0});
    helper->setPosition(muzzle + helper->forward() * 1.0f);
    he = helper->eulerAngles();
    g->setEulerAngles({-he.x, he.y + 180, g->eulerAngles().z});
}

void Player::onClick(const engine::PointerEventData&) {
    if (!Game::instance || gameOver() || isBusy || Game::instance->getCurrentShootingMechanic() == Game::TOUCH) return;
    if (isTouch && isAiming) {
        // Must be set before playBall, which clears it again when no shot can start. Set
        // afterwards, it would stay true and block the next drag.
        isShooting = true;
        playBall();
        lastDragOffset = tempDragOffset;
    }
    isTouch = false;
    isAiming = false;
    isDrag = false;
}

void Player::onCancel(const engine::PointerEventData&) {
    if (!isTouch && !isAiming) return;
    isTouch = false;
    isAiming = false;
    isDrag = false;
    // Without this, a later press released without a drag would store the abandoned offset as the
    // new base in onClick.
    tempDragOffset = lastDragOffset;
    setViewfinderVisible(false);
    // Once walking or straightening, the route owns the gun.
    if (engine::Transform* g = gun.get(); g && !isBusy) g->setLocalRotation(gunRotationAtPress);
}

void Player::doUpdate() {
    if (isAiming && isDrag) updateViewfinder();
    updateCameraAndGun();
}

void Player::updateViewfinder() {
    Level* l = Game::currentLevel();
    if (!l) return;
    engine::Transform* marker = l->viewfinder.get();
    engine::Transform* wrapper = l->viewfinderHelpersWrapper.get();
    engine::Transform* start = shootStartPoint.get();
    engine::Transform* g = gun.get();
    if (!marker || !wrapper || !start || !g) return;
    if (isBusy) {
        setViewfinderVisible(false);
    } else if (!wrapper->gameObject().activeSelf()) {
        setViewfinderVisible(true);
    }
    engine::Ray ray{start->position(), g->forward()};
    // Only enemies stop the marker; other colliders are ignored. The minimum is searched, so the
    // order of the hits does not matter, and with no enemy the marker sits at full reach.
    float best = AIM_DISTANCE;
    for (const engine::RaycastHit& hit : engine::Physics::raycastAll(ray, AIM_DISTANCE)) {
        if (!hit.collider->gameObject().getComponentInParent<Enemy>(true)) continue;
        float d = engine::distance(ray.origin, hit.point);
        if (d < best) best = d;
    }
    viewfinderOffset = g->forward() * best;
    marker->setPosition(start->position() + viewfinderOffset);
    wrapper->setPosition(start->position());
    wrapper->lookAt(marker->position());
    Vec3 we = wrapper->eulerAngles();
    wrapper->setEulerAngles({we.x, we.y, 0});
    float length = engine::distance(start->position(), marker->position());
    size_t n = l->viewfinderHelpers.size();
    // Dots are spread from the muzzle along the wrapper's forward axis, which points at the
    // marker. Five dots over a length of 50 sit at 0, 10, 20, 30 and 40, so the last one stops
    // short of the marker.
    for (size_t j = 0; j < n; ++j)
        if (auto* dot = l->viewfinderHelpers[j].get())
            dot->setLocalPosition({0, 0, static_cast<float>(j) / static_cast<float>(n) * length});
}

}  // namespace popshot
