/*
 * Answers the bot's aiming questions from the game's state and the physics world: whether the gun
 * may fire, what there is to hit, and what a given press would meet. A press becomes a shot in two
 * steps, a camera ray that finds an aim point and then a flight from the muzzle through it, so
 * what lies under the press and what the ball meets can differ. No state is kept between calls.
 */
#include "app/lib/bot_aim.h"
#include <algorithm>
#include <cmath>
#include "app/lib/panel_buttons.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage_finish.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/targets/bomb.h"
#include "src/targets/bonus.h"
#include "src/targets/demolishable_obstacle.h"
#include "src/targets/enemy.h"
#include "src/targets/wall.h"
#include "src/timing/fixed_timer.h"

namespace popshot::app {

using engine::Vec2;
using engine::Vec3;

namespace {
// Where the touch aim points for a press at `screen`: the first hit the
// physics world reports along the press ray (the player's own colliders
// aside), or the gun's reach out.
Vec3 aimPoint(const engine::Camera& camera, Vec2 screen) {
    engine::Ray ray = camera.screenPointToRay(screen);
    // Hits are taken in the order reported, not sorted as in firstBallAlong: this stands in for
    // the touch aim, and a different order would predict another flight.
    for (const engine::RaycastHit& hit : engine::Physics::raycastAll(ray, Player::AIM_DISTANCE))
        if (!hit.collider->gameObject().getComponentInParent<Player>(true)) return hit.point;
    return ray.pointAt(Player::AIM_DISTANCE);
}

// With the muzzle at (0, 1, 0) and the aim point at (3, 5, 0) the difference is (3, 4, 0), length
// 5, so the direction is (0.6, 0.8, 0).
engine::Ray flightFor(const engine::Camera& camera, Vec2 screen, Vec3 muzzle) {
    return {muzzle, (aimPoint(camera, screen) - muzzle).normalized()};
}
}  // namespace

std::optional<ReadyGun> readyGun() {
    Game* game = Game::instance.get();
    Level* level = game ? game->getCurrentLevel() : nullptr;
    Player* player = level ? level->player.get() : nullptr;
    engine::Camera* camera = game ? game->myCamera.get() : nullptr;
    // A missing game or level leaves the player null, so the null tests must stay ahead of the
    // calls through game and player.
    if (!player || !camera || game->getIsGameOver() || player->getIsBusy() || player->isShooting) return std::nullopt;
    if (auto* t = player->getShootTimer(); t && t->isPlaying()) return std::nullopt;
    // Only the first bullet point counts as loaded; an empty list, an empty slot or a slot without
    // a ball all mean there is nothing to fire.
    Ball* loaded = player->bulletPoints.empty() || !player->bulletPoints[0]
                       ? nullptr
                       : player->bulletPoints[0]->gameObject().getComponentInChildren<Ball>();
    if (!loaded) return std::nullopt;
    StageBase* stage = level->getCurrentStage();
    if (!stage) return std::nullopt;
    Vec3 muzzle = player->shootStartPoint ? player->shootStartPoint->position() : player->transform().position();
    // The result holds references into the running level, so ask again for each shot instead of
    // keeping it across frames.
    return ReadyGun{*level, *stage, *camera, *loaded, muzzle};
}

std::vector<engine::GameObject*> liveFigures(StageBase& stage) {
    std::vector<engine::GameObject*> figures;
    for (Enemy* e : stage.gameObject().getComponentsInChildren<Enemy>())
        if (!e->getIsDestroyed()) figures.push_back(&e->gameObject());
    if (auto* finish = dynamic_cast<StageFinish*>(&stage))
        for (const auto& b : finish->getBonuses())
            if (b && !b->getIsDestroyed()) figures.push_back(&b->gameObject());
    return figures;
}

std::optional<Vec2> onScreen(const engine::Camera& camera, Vec3 world) {
    Vec3 s = camera.worldToScreenPoint(world);
    // A point behind the camera can still project to x and y within the screen, hence the test on
    // z.
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > static_cast<float>(engine::Screen::width()) ||
        s.y > static_cast<float>(engine::Screen::height()) || onPauseButton({s.x, s.y}))
        return std::nullopt;
    return Vec2{s.x, s.y};
}

Ball* firstBallAlong(const engine::Ray& flight, Bomb** barrel, float length) {
    auto hits = engine::Physics::raycastAll(flight, length);
    // Sorting by distance decides the answer: with a ball at 9 and a wall at 4, the wall comes
    // first and the result is null.
    std::sort(hits.begin(), hits.end(), [](auto& x, auto& y) { return x.distance < y.distance; });
    for (const engine::RaycastHit& hit : hits) {
        engine::GameObject& o = hit.collider->gameObject();
        if (o.getComponentInParent<Player>(true)) continue;
        if (Ball* b = o.getComponentInParent<Ball>()) {
            // A ball that is itself being shot does not block the line.
            if (b->isShooting) continue;
            return b;
        }
        if (Bomb* bomb = o.getComponentInParent<Bomb>()) {
            // Written only when a barrel ends the flight, so callers set their pointer to null
            // first. A null result alone does not tell a barrel from a wall or open sky.
            if (barrel) *barrel = bomb;
            return nullptr;
        }
        if (o.getComponentInParent<Wall>() || o.getComponentInParent<DemolishableObstacle>()) return nullptr;
    }
    return nullptr;
}

Ball* firstBallHit(const engine::Camera& camera, Vec2 screen, Vec3 muzzle, Bomb** barrel) {
    return firstBallAlong(flightFor(camera, screen, muzzle), barrel);
}

// Room on every side for the ball, which grows to twice its width in
// flight (a ball that grazes a figure sticks to it). Tall or near figures
// may stand in the top centre's line; the corners and a little lower are
// tried next.
Vec2 skyShot(const engine::Camera& camera, Vec3 muzzle, float ballWidth) {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // On a 1080 by 1920 screen the first press tried is (540, 1862.4), then (108, 1862.4); the
    // lower row follows once all five across have failed.
    for (float y : {0.97f, 0.88f})
        for (float x : {0.5f, 0.1f, 0.9f, 0.3f, 0.7f}) {
            Vec2 press{w * x, h * y};
            if (onPauseButton(press)) continue;
            engine::Ray flight = flightFor(camera, press, muzzle);
            Vec3 side = engine::cross(flight.direction, {0, 1, 0}).normalized();
            Vec3 up = engine::cross(side, flight.direction).normalized();
            bool clear = !firstBallAlong(flight, nullptr);
            for (int k = 0; clear && k < 8; ++k) {
                // Eight parallel flights, 45 degrees apart, ring the centre line. A ball grown to
                // twice its width has a radius of one ballWidth, which is the ring's radius.
                float a = static_cast<float>(k) * engine::mathf::PI / 4;
                Vec3 offset = (side * std::cos(a) + up * std::sin(a)) * ballWidth;
                Bomb* barrel = nullptr;
                clear = !firstBallAlong({muzzle + offset, flight.direction}, &barrel) && !barrel;
            }
            if (clear) return press;
        }
    // With none of the ten presses clear, the top centre is returned all the same, so the caller
    // gets a press in every case.
    return {w * 0.5f, h * 0.97f};
}

Vec2 handShake(engine::Random& random, float sigma) {
    // Box and Muller: two uniform draws give two independent normal ones.
    float u = 1 - random.value();  // in (0, 1], so the logarithm is finite
    // The order of the two draws matters: swapping them gives other misses for the same seed.
    float angle = 2 * engine::mathf::PI * random.value();
    // For u = 0.5 and a sigma of 25 the radius is 25 * 1.177, about 29.4 pixels; u = 1 gives no
    // miss at all.
    float radius = sigma * std::sqrt(-2 * std::log(u));
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace popshot::app
