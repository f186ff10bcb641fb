// What the player hears and feels of the events they notice: a sound for
// each, a camera shake and a stronger pulse for a barrel, a light pulse for
// a ball that sticks.
#include "engine/core/game_object.h"
#include "engine/haptics/haptics.h"
#include "src/effects/camera_shake.h"
#include "src/game/game.h"
#include "src/services/services.h"
#include "src/settings/settings.h"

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

}  // namespace popshot
