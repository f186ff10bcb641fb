#include "app/lib/bot.h"
#include <limits>
#include <string>
#include "app/lib/bot_aim.h"
#include "app/lib/panel_buttons.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "services/ads/interstitial_overlay.h"
#include "src/game/level.h"
#include "src/game/stage_base.h"
#include "src/hud/pause_panel.h"
#include "src/hud/play_panel.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/targets/bomb.h"
#include "src/targets/enemy.h"
#include "src/targets/group_search.h"

namespace popshot::app {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float REACH = Player::AIM_DISTANCE - 4;  // a little short of the shot's reach
// How far the casual player looks for balls: past the gun's reach.
constexpr float CASUAL_SIGHT = 200;

struct Target {
    Vec3 position;
    float score;
};

// The middle of the balls a figure has left.
std::optional<Vec3> centreOf(const engine::GameObject& figure) {
    Vec3 sum;
    int count = 0;
    for (Ball* b : figure.getComponentsInChildren<Ball>()) {
        if (b->getIsExploded()) continue;
        sum += b->transform().position();
        ++count;
    }
    if (count == 0) return std::nullopt;
    return sum / static_cast<float>(count);
}
}  // namespace

void Bot::tap(engine::UiSystem& ui, Vec2 at, std::vector<engine::PointerInput>& sent) {
    engine::PointerInput down{engine::PointerInput::Type::Down, at};
    ui.push(down);
    sent.push_back(down);
    pendingUp_ = engine::PointerInput{engine::PointerInput::Type::Up, at};
}

// Game time stands still while an ad is up, so the bot counts real time.
bool Bot::closeInterstitial(engine::UiSystem& ui, std::vector<engine::PointerInput>& sent) {
    if (!services::InterstitialOverlay::topmost()) {
        adSeenAt_.reset();
        return false;
    }
    float now = engine::Time::unscaledTime();
    if (!adSeenAt_) adSeenAt_ = now;
    person_.lookAway();
    float watch = skill_ == BotSkill::Person ? PersonPlayer::AD_SECONDS : AD_WATCH_SECONDS;
    if (now - *adSeenAt_ < watch) return true;
    if (std::optional<Vec2> close = interstitialCloseButton()) {
        tap(ui, *close, sent);
        adSeenAt_ = now;  // an ad beneath it gets a look of its own
    }
    return true;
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
        tap(ui,
            {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f},
            sent);
        nextActionTime_ = now + 0.5f;
        return true;
    }
    return false;
}

// The person reads a panel before pressing its button (the start panel's
// anywhere).
bool Bot::readPanels(engine::UiSystem& ui, std::vector<engine::PointerInput>& sent) {
    ResultPanelButtons result = resultPanelButtons();
    bool playPanel = PlayPanel::instance && PlayPanel::instance->gameObject().activeInHierarchy();
    if (!result.panelShown && !playPanel) {
        panelSeenAt_.reset();
        return false;
    }
    person_.lookAway();
    float now = engine::Time::time();
    if (!panelSeenAt_) panelSeenAt_ = now;
    if (now - *panelSeenAt_ < PersonPlayer::PANEL_SECONDS) return true;
    if (result.panelShown && result.centres.empty()) return true;
    Vec2 at = result.panelShown ? result.centres.front()
                                : Vec2{static_cast<float>(engine::Screen::width()) * 0.5f,
                                       static_cast<float>(engine::Screen::height()) * 0.5f};
    tap(ui, at, sent);
    panelSeenAt_.reset();
    return true;
}

std::string Bot::report() const { return skill_ == BotSkill::Person ? person_.tally().report() : std::string(); }

std::optional<Vec2> Bot::chooseShot() {
    std::optional<ReadyGun> gun = readyGun();
    if (!gun) return std::nullopt;
    engine::Camera* camera = &gun->camera;
    std::string colour = gun->loaded.materialName();
    Vec3 muzzle = gun->muzzle;
    std::vector<engine::GameObject*> figures = liveFigures(gun->stage);

    std::optional<Target> best;
    auto consider = [&](std::optional<Target>& slot, Vec3 p, float score) {
        if (!slot || score < slot->score) slot = Target{p, score};
    };
    for (engine::GameObject* figure : figures) {
        for (Ball* b : figure->getComponentsInChildren<Ball>()) {
            if (b->getIsExploded()) continue;
            Vec3 p = b->transform().position();
            float reach = engine::distance(muzzle, p);
            if (reach > REACH) continue;
            std::optional<Vec2> s = onScreen(*camera, p);
            if (!s) continue;
            Ball* first = firstBallHit(*camera, *s, muzzle, nullptr);
            if (!first || !sameColourName(first->materialName(), colour)) continue;
            consider(best, p, reach);
        }
    }
    // A barrel is worth it when it takes two enemies with it, or there is no
    // ball of the loaded colour in reach.
    for (Bomb* barrel : gun->level.gameObject().getComponentsInChildren<Bomb>()) {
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
    if (!best) return skyShot(*camera, muzzle, gun->loaded.transform().lossyScale().x);
    Vec3 s = camera->worldToScreenPoint(best->position);
    // A pixel or two of hand shake, the same for a given seed.
    return Vec2{s.x + random_.range(-1.5f, 1.5f), s.y + random_.range(-1.5f, 1.5f)};
}

// A ball of the loaded colour the player can see (nothing stands in front
// of it), missed by a hand that shakes; the sky when there is none.
std::optional<Vec2> Bot::casualShot() {
    std::optional<ReadyGun> gun = readyGun();
    if (!gun) return std::nullopt;
    std::string colour = gun->loaded.materialName();
    std::vector<Vec2> seen;
    for (engine::GameObject* figure : liveFigures(gun->stage))
        for (Ball* b : figure->getComponentsInChildren<Ball>()) {
            if (b->getIsExploded() || !sameColourName(b->materialName(), colour)) continue;
            std::optional<Vec2> s = onScreen(gun->camera, b->transform().position());
            if (s && firstBallAlong(gun->camera.screenPointToRay(*s), nullptr, CASUAL_SIGHT) == b) seen.push_back(*s);
        }
    if (seen.empty()) return skyShot(gun->camera, gun->muzzle, gun->loaded.transform().lossyScale().x);
    Vec2 at = seen[static_cast<size_t>(random_.below(static_cast<int>(seen.size())))];
    float sigma = CASUAL_AIM_ERROR * static_cast<float>(engine::Screen::width()) / 1080;
    return at + handShake(random_, sigma);
}

// The middle of the nearest enemy in sight (of a bonus figure at a finish
// without enemies), whatever colour is loaded.
std::optional<Vec2> Bot::sprayShot() {
    std::optional<ReadyGun> gun = readyGun();
    if (!gun) return std::nullopt;
    std::optional<Vec2> target;
    bool targetIsEnemy = false;
    float nearest = std::numeric_limits<float>::max();
    for (engine::GameObject* figure : liveFigures(gun->stage)) {
        bool isEnemy = figure->getComponent<Enemy>() != nullptr;
        if (targetIsEnemy && !isEnemy) continue;
        std::optional<Vec3> centre = centreOf(*figure);
        std::optional<Vec2> s = centre ? onScreen(gun->camera, *centre) : std::nullopt;
        if (!s) continue;
        float d = engine::distance(gun->muzzle, *centre);
        if (d < nearest || (isEnemy && !targetIsEnemy)) {
            target = s;
            targetIsEnemy = isEnemy;
            nearest = d;
        }
    }
    return target;
}

void Bot::act(engine::UiSystem& ui, std::vector<engine::PointerInput>& sent) {
    if (skill_ == BotSkill::Person) person_.watchShot();
    if (pendingUp_) {
        ui.push(*pendingUp_);
        sent.push_back(*pendingUp_);
        pendingUp_.reset();
        return;
    }
    if (closeInterstitial(ui, sent)) return;
    // The pause panel holds game time still: the bot resumes.
    if (PausePanel::instance && PausePanel::instance->isShown()) {
        if (ResultPanelButtons shown = resultPanelButtons(); !shown.centres.empty())
            tap(ui, shown.centres.front(), sent);
        return;
    }
    if (skill_ == BotSkill::Person) {
        if (readPanels(ui, sent)) return;
        if (std::optional<Vec2> at = person_.play()) tap(ui, *at, sent);
        return;
    }
    if (engine::Time::time() < nextActionTime_) return;
    if (pressPanelButtons(ui, sent)) return;
    switch (skill_) {
        case BotSkill::Best:
            if (std::optional<Vec2> shot = chooseShot()) {
                tap(ui, *shot, sent);
                nextActionTime_ = engine::Time::time() + 0.1f;
            }
            break;
        case BotSkill::Casual:
            if (std::optional<Vec2> shot = casualShot()) {
                tap(ui, *shot, sent);
                nextActionTime_ = engine::Time::time() + CASUAL_TAP_SECONDS;
            }
            break;
        case BotSkill::Spray:
            if (std::optional<Vec2> shot = sprayShot()) tap(ui, *shot, sent);
            break;
        case BotSkill::Person: break;
    }
}

}  // namespace popshot::app
