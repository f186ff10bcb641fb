#include "app/lib/bot.h"
#include "app/lib/panel_buttons.h"
#include <algorithm>
#include <cmath>
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage.h"
#include "src/game/stage_finish.h"
#include "src/hud/pause_panel.h"
#include "src/hud/play_panel.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/targets/bomb.h"
#include "src/targets/demolishable_obstacle.h"
#include "src/targets/wall.h"
#include "src/targets/bonus.h"
#include "src/targets/enemy.h"
#include "src/targets/group_search.h"
#include "src/timing/fixed_timer.h"

namespace popshot::app {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float REACH = 66;  // a little short of the shot's 70 units
constexpr int FRUITLESS_SHOTS = 25;
constexpr float HOLD_FIRE_SECONDS = 8;
constexpr int CAREFUL_MISSES = 3;

struct Target {
    Vec3 position;
    float score;
};

// Where the touch aim points for a press at `screen`: the first hit the
// physics world reports along the press ray (the player's own colliders
// aside), or 70 units out.
Vec3 aimPoint(const engine::Camera& camera, Vec2 screen) {
    engine::Ray ray = camera.screenPointToRay(screen);
    for (const engine::RaycastHit& hit : engine::Physics::raycastAll(ray, 70))
        if (!hit.collider->gameObject().getComponentInParent<Player>(true)) return hit.point;
    return ray.pointAt(70);
}

// What a ball flying along `flight` meets first, nearest hit first. A wall,
// an obstacle or a barrel in the way stops it (the barrel is reported
// through `barrel`).
Ball* firstBallAlong(const engine::Ray& flight, Bomb** barrel) {
    auto hits = engine::Physics::raycastAll(flight, 70);
    std::sort(hits.begin(), hits.end(), [](auto& x, auto& y) { return x.distance < y.distance; });
    for (const engine::RaycastHit& hit : hits) {
        engine::GameObject& o = hit.collider->gameObject();
        if (o.getComponentInParent<Player>(true)) continue;
        if (Ball* b = o.getComponentInParent<Ball>()) {
            if (b->isShooting) continue;
            return b;
        }
        if (Bomb* bomb = o.getComponentInParent<Bomb>()) {
            if (barrel) *barrel = bomb;
            return nullptr;
        }
        if (o.getComponentInParent<Wall>() || o.getComponentInParent<DemolishableObstacle>()) return nullptr;
    }
    return nullptr;
}

engine::Ray flightFor(const engine::Camera& camera, Vec2 screen, Vec3 muzzle) {
    return {muzzle, (aimPoint(camera, screen) - muzzle).normalized()};
}

// What a shot fired by a press at `screen` meets first: the ball flies from
// the muzzle through the aim point.
Ball* firstBallHit(const engine::Camera& camera, Vec2 screen, Vec3 muzzle, Bomb** barrel) {
    return firstBallAlong(flightFor(camera, screen, muzzle), barrel);
}

// How many of its figure's own balls a shot that meets `first` pops: the
// connected group of the loaded colour around it.
int ownBallsInGroup(const Ball& first) {
    const engine::GameObject* figure = nullptr;
    if (Enemy* e = first.getComponentInParent<Enemy>()) figure = &e->gameObject();
    else if (Bonus* b = first.getComponentInParent<Bonus>()) figure = &b->gameObject();
    if (!figure) return 0;
    std::vector<Ball*> balls;
    std::vector<GroupCandidate> candidates;
    int start = -1;
    for (Ball* b : figure->getComponentsInChildren<Ball>()) {
        if (b->getIsExploded()) continue;
        if (b == &first) start = static_cast<int>(balls.size());
        balls.push_back(b);
        candidates.push_back(b->groupCandidate());
    }
    int own = 0;
    for (int i : searchGroup(first.groupCandidate(), start, candidates, true).members)
        own += balls[static_cast<size_t>(i)]->isOryginal;
    return own;
}

// A press high up whose shot meets no figure and no barrel, with room on
// every side for the ball, which grows to twice its width in flight (a
// ball that grazes a figure sticks to it). Tall or near figures may stand
// in the top centre's line; the corners and a little lower are tried next.
Vec2 skyShot(const engine::Camera& camera, Vec3 muzzle, float ballWidth) {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    for (float y : {0.97f, 0.88f})
        for (float x : {0.5f, 0.1f, 0.9f, 0.3f, 0.7f}) {
            Vec2 press{w * x, h * y};
            if (onPauseButton(press)) continue;
            engine::Ray flight = flightFor(camera, press, muzzle);
            Vec3 side = engine::cross(flight.direction, {0, 1, 0}).normalized();
            Vec3 up = engine::cross(side, flight.direction).normalized();
            bool clear = !firstBallAlong(flight, nullptr);
            for (int k = 0; clear && k < 8; ++k) {
                float a = static_cast<float>(k) * engine::mathf::PI / 4;
                Vec3 offset = (side * std::cos(a) + up * std::sin(a)) * ballWidth;
                Bomb* barrel = nullptr;
                clear = !firstBallAlong({muzzle + offset, flight.direction}, &barrel) && !barrel;
            }
            if (clear) return press;
        }
    return {w * 0.5f, h * 0.97f};
}
}  // namespace

void Bot::tap(engine::UiSystem& ui, Vec2 at, std::vector<engine::PointerInput>& sent) {
    engine::PointerInput down{engine::PointerInput::Type::Down, at};
    ui.push(down);
    sent.push_back(down);
    pendingUp_ = engine::PointerInput{engine::PointerInput::Type::Up, at};
}

bool Bot::pressPanelButtons(engine::UiSystem& ui, std::vector<engine::PointerInput>& sent) {
    float now = engine::Time::time();
    if (ResultPanelButtons result = resultPanelButtons(); result.panelShown) {
        if (!result.centres.empty()) {
            tap(ui, result.centres.front(), sent);
            nextActionTime_ = now + 1.0f;
        }
        return true;
    }
    if (PlayPanel::instance && PlayPanel::instance->gameObject().activeInHierarchy()) {
        tap(ui, {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f}, sent);
        nextActionTime_ = now + 0.5f;
        return true;
    }
    return false;
}

std::optional<Vec2> Bot::chooseShot() {
    Game* game = Game::instance;
    Level* level = game ? game->getCurrentLevel() : nullptr;
    Player* player = level ? level->player.get() : nullptr;
    engine::Camera* camera = game ? game->myCamera.get() : nullptr;
    if (!player || !camera || game->getIsGameOver() || player->getIsBusy() || player->isShooting) return std::nullopt;
    if (auto* t = player->getShootTimer(); t && t->isPlaying()) return std::nullopt;
    Ball* loaded = player->bulletPoints.empty() || !player->bulletPoints[0]
                       ? nullptr
                       : player->bulletPoints[0]->gameObject().getComponentInChildren<Ball>();
    if (!loaded) return std::nullopt;
    std::string colour = loaded->materialName();
    Vec3 muzzle = player->shootStartPoint ? player->shootStartPoint->position() : player->transform().position();

    StageBase* stage = level->getCurrentStage();
    if (!stage) return std::nullopt;
    if (stage != stage_.get()) {
        stage_ = stage;
        fruitlessShots_ = carefulMisses_ = 0;
        ownBallsBefore_ = -1;
        lastCarefulAim_ = false;
    }
    if (fruitlessShots_ >= 8 * FRUITLESS_SHOTS) return std::nullopt;  // cease fire
    bool careful = fruitlessShots_ >= 2 * FRUITLESS_SHOTS;
    std::vector<engine::GameObject*> figures;
    for (Enemy* e : stage->gameObject().getComponentsInChildren<Enemy>())
        if (!e->getIsDestroyed()) figures.push_back(&e->gameObject());
    if (auto* finish = dynamic_cast<StageFinish*>(stage))
        for (auto& b : finish->getBonuses())
            if (b && !b->getIsDestroyed()) figures.push_back(&b->gameObject());

    std::optional<Target> best;
    ownBallsLeft_ = 0;
    for (engine::GameObject* figure : figures)
        for (Ball* b : figure->getComponentsInChildren<Ball>()) ownBallsLeft_ += b->isOryginal && !b->getIsExploded();
    auto consider = [&](std::optional<Target>& slot, Vec3 p, float score) {
        if (!slot || score < slot->score) slot = Target{p, score};
    };
    for (engine::GameObject* figure : figures) {
        for (Ball* b : figure->getComponentsInChildren<Ball>()) {
            if (b->getIsExploded()) continue;
            Vec3 p = b->transform().position();
            float reach = engine::distance(muzzle, p);
            if (reach > REACH) continue;
            Vec3 s = camera->worldToScreenPoint(p);
            if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > engine::Screen::width() || s.y > engine::Screen::height() ||
                onPauseButton({s.x, s.y}))
                continue;
            Ball* first = firstBallHit(*camera, {s.x, s.y}, muzzle, nullptr);
            if (!first || !sameColourName(first->materialName(), colour)) continue;
            if (!careful || ownBallsInGroup(*first) > 0) consider(best, p, reach);
        }
    }
    // A barrel is worth it when it takes two enemies with it, or there is no
    // ball of the loaded colour in reach.
    for (Bomb* barrel : level->gameObject().getComponentsInChildren<Bomb>()) {
        if (barrel->getIsDestroyed()) continue;
        Vec3 p = barrel->transform().position();
        if (engine::distance(muzzle, p) > REACH) continue;
        int inRange = 0;
        for (engine::GameObject* f : figures)
            if (f->getComponent<Enemy>() && engine::distance(f->transform().position(), p) <= barrel->deadlyRange)
                ++inRange;
        if (inRange == 0 || (inRange < 2 && best)) continue;
        Vec3 s = camera->worldToScreenPoint(p);
        if (s.z <= 0 || onPauseButton({s.x, s.y})) continue;
        Bomb* hitBarrel = nullptr;
        firstBallHit(*camera, {s.x, s.y}, muzzle, &hitBarrel);
        if (hitBarrel == barrel) consider(best, p, -static_cast<float>(inRange));
    }
    // With nothing of the loaded colour in reach, the ball is fired into the
    // sky: it pops without points and the next colour comes up. Hitting a
    // figure with the wrong colour would only armour it.
    carefulAim_ = careful && best;
    if (!best) return skyShot(*camera, muzzle, loaded->transform().lossyScale().x);
    Vec3 s = camera->worldToScreenPoint(best->position);
    // A pixel or two of hand shake, the same for a given seed.
    return Vec2{s.x + random_.range(-1.5f, 1.5f), s.y + random_.range(-1.5f, 1.5f)};
}

void Bot::act(engine::UiSystem& ui, std::vector<engine::PointerInput>& sent) {
    if (pendingUp_) {
        ui.push(*pendingUp_);
        sent.push_back(*pendingUp_);
        pendingUp_.reset();
        return;
    }
    // The pause panel holds game time still too: the bot resumes.
    if (PausePanel::instance && PausePanel::instance->isShown()) {
        if (ResultPanelButtons shown = resultPanelButtons(); !shown.centres.empty()) tap(ui, shown.centres.front(), sent);
        return;
    }
    if (engine::Time::timeScale() == 0) return;  // an interstitial is up
    if (engine::Time::time() < nextActionTime_) return;
    if (pressPanelButtons(ui, sent)) return;
    if (auto shot = chooseShot()) {
        tap(ui, *shot, sent);
        nextActionTime_ = engine::Time::time() + 0.1f;
        if (ownBallsLeft_ < ownBallsBefore_ || ownBallsBefore_ < 0) {
            fruitlessShots_ = carefulMisses_ = 0;
        } else {
            carefulMisses_ += lastCarefulAim_;
            bool hold = ++fruitlessShots_ == FRUITLESS_SHOTS || carefulMisses_ == CAREFUL_MISSES;
            if (carefulMisses_ == CAREFUL_MISSES) carefulMisses_ = 0;
            if (hold) nextActionTime_ = engine::Time::time() + HOLD_FIRE_SECONDS;
        }
        ownBallsBefore_ = ownBallsLeft_;
        lastCarefulAim_ = carefulAim_;
    }
}

}  // namespace popshot::app
