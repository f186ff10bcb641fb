// What the player hears and feels of the events they notice: a sound for
// each, a camera shake and a stronger pulse for a barrel, a light pulse for
// a ball that sticks, a puff where a shot that met nothing ends and a
// warning when an enemy comes close.
#include <algorithm>
#include "engine/core/game_object.h"
#include "engine/haptics/haptics.h"
#include "src/effects/camera_shake.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage_base.h"
#include "src/player/player.h"
#include "src/services/services.h"
#include "src/settings/settings.h"
#include "src/targets/enemy.h"

namespace popshot {

namespace {
constexpr float HIT_PULSE_STRENGTH = 0.35f, HIT_PULSE_SECONDS = 0.04f;
constexpr float BARREL_PULSE_STRENGTH = 0.9f, BARREL_PULSE_SECONDS = 0.2f;
}  // namespace

void Game::playSound(const engine::Ref<engine::AudioSource>& sound) {
    engine::Camera* camera = myCamera.get();
    playSound(sound, camera ? camera->transform().position() : engine::Vec3{});
}

void Game::playSound(const engine::Ref<engine::AudioSource>& sound, engine::Vec3 position) {
    engine::AudioSource* source = sound.get();
    if (!source) return;
    source->transform().setPosition(position);
    source->play();
}

void Game::vibrate(float strength, float seconds) {
    engine::Haptics* haptics = GameServices::current().haptics;
    if (haptics && Settings::get(Setting::Vibration)) haptics->pulse(strength, seconds);
}

void Game::ballStuck(engine::Vec3 position) {
    playSound(hitSound, position);
    vibrate(HIT_PULSE_STRENGTH, HIT_PULSE_SECONDS);
}

void Game::barrelExploded(engine::Vec3 position) {
    playSound(explosionSound, position);
    if (auto* shake = cameraShake.get()) shake->shake();
    vibrate(BARREL_PULSE_STRENGTH, BARREL_PULSE_SECONDS);
}

void Game::enemyFellApart(engine::Vec3 position) { playSound(enemyBreakSound, position); }

void Game::shotMissed(engine::Vec3 position) {
    if (auto* puff = missParticles.get()) {
        puff->transform().setPosition(position);
        puff->play();
    }
    // Heard at the camera: the shot ends far away, where the pop is faint.
    playSound(missSound);
}

namespace {
float groundDistance(engine::Vec3 a, engine::Vec3 b) { return engine::Vec2{a.x - b.x, a.z - b.z}.length(); }
}  // namespace

void Game::warnOfNearEnemies() {
    Level* l = level.get();
    Player* player = currentPlayer();
    StageBase* stage = l ? l->getCurrentStage() : nullptr;
    if (isGameOver || !player || !stage) return;
    engine::Vec3 at = player->transform().position();
    auto farOrGone = [at](const engine::Ref<Enemy>& ref) {
        Enemy* e = ref.get();
        return !e || e->getIsDestroyed() || groundDistance(e->transform().position(), at) > WARNING_RESET_DISTANCE;
    };
    std::erase_if(warnedEnemies, farOrGone);
    for (const engine::Ref<Enemy>& ref : stage->stageEnemies) {
        Enemy* e = ref.get();
        if (!e || e->getIsDestroyed() || groundDistance(e->transform().position(), at) > WARNING_DISTANCE) continue;
        if (std::any_of(warnedEnemies.begin(), warnedEnemies.end(), [e](auto& w) { return w.get() == e; })) continue;
        warnedEnemies.emplace_back(e);
        playSound(warningSound);
    }
}

}  // namespace popshot
