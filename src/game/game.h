// The single controller of play: starts and restarts levels from templates,
// colours every ball, ticks the per-frame game objects once per frame after
// all other per-frame calls, keeps the camera behind the player, routes
// input, follows the progress, decides the outcome and keeps the level
// counter in the persistent store.
#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/elements.h"
#include "engine/ui/pointer_input.h"

namespace orrery {
class Timer;
}

namespace popshot {

class Level;
class Ball;
struct BoardContents;
class Updateable;
class WavesProgressBar;
class CameraShake;
class Player;
class Enemy;

class Game : public engine::Behaviour {
    ENGINE_COMPONENT(Game)
public:
    enum SHOOTING_MECHANIC { DRAG = 0, DRAG_INVERTED = 1, DRAG_FAST = 2, DRAG_INVERTED_FAST = 3, TOUCH = 4 };
    using DefaultDelegate = std::function<void()>;

    static inline engine::Ref<Game> instance;
    static constexpr const char* LEVEL_KEY = "fake_level_index";

    engine::Random random;
    std::vector<engine::Ref<engine::AudioSource>> popSounds;
    engine::Ref<engine::AudioSource> shotSound, hitSound, explosionSound, enemyBreakSound, winSound, loseSound,
        glassSound, clickSound;
    // The music loop, a wave setting off, a shot that met nothing and an
    // enemy coming close.
    engine::Ref<engine::AudioSource> musicSound, waveSound, missSound, warningSound;
    // The puff where a shot that met nothing ends.
    engine::Ref<engine::ParticleSystem> missParticles;
    int pseudoRandomIndex = 0;
    engine::Ref<engine::Transform> cameraWrapper;
    engine::Ref<engine::Camera> myCamera;
    std::vector<engine::MaterialPtr> ballMaterials;
    engine::MaterialPtr grayMaterial;
    engine::MaterialPtr grayFadeMaterial;
    engine::TexturePtr happyFace, sadFace, devilFace;
    engine::Ref<engine::Transform> board;
    std::vector<engine::Ref<engine::ParticleSystem>> blueExplodeParticles, greenExplodeParticles,
        yellowExplodeParticles, redExplodeParticles;
    std::vector<engine::Ref<Level>> levels;
    engine::Ref<WavesProgressBar> wavesProgressBar;
    engine::Ref<engine::Text> pointsValue;
    std::vector<engine::Ref<engine::ParticleSystem>> gameOverParticles;
    std::vector<engine::SpritePtr> glassSprites;
    engine::Ref<engine::Image> glass;
    engine::Ref<CameraShake> cameraShake;
    bool showPlayPanel = true;
    engine::Ref<engine::Transform> cameraHelper, cameraHelper2;
    std::vector<engine::SpritePtr> completedIcons, failedIcons;
    std::vector<std::string> levelCompletedTexts, levelFailedTexts;
    // Shown while a level is in play, hidden once its outcome is decided.
    engine::Ref<engine::GameObject> pauseButton;

    template <class V>
    void fields(V& v) {
        v("popSounds", popSounds);
        v("shotSound", shotSound);
        v("hitSound", hitSound);
        v("explosionSound", explosionSound);
        v("enemyBreakSound", enemyBreakSound);
        v("winSound", winSound);
        v("loseSound", loseSound);
        v("glassSound", glassSound);
        v("clickSound", clickSound);
        v("musicSound", musicSound);
        v("waveSound", waveSound);
        v("missSound", missSound);
        v("warningSound", warningSound);
        v("missParticles", missParticles);
        v("cameraWrapper", cameraWrapper);
        v("myCamera", myCamera);
        v("ballMaterials", ballMaterials);
        v("grayMaterial", grayMaterial);
        v("grayFadeMaterial", grayFadeMaterial);
        v("happyFace", happyFace);
        v("sadFace", sadFace);
        v("devilFace", devilFace);
        v("board", board);
        v("blueExplodeParticles", blueExplodeParticles);
        v("greenExplodeParticles", greenExplodeParticles);
        v("yellowExplodeParticles", yellowExplodeParticles);
        v("redExplodeParticles", redExplodeParticles);
        v("levels", levels);
        v("wavesProgressBar", wavesProgressBar);
        v("pointsValue", pointsValue);
        v("gameOverParticles", gameOverParticles);
        v("glassSprites", glassSprites);
        v("glass", glass);
        v("cameraShake", cameraShake);
        v("showPlayPanel", showPlayPanel);
        v("completedIcons", completedIcons);
        v("failedIcons", failedIcons);
        v("levelCompletedTexts", levelCompletedTexts);
        v("levelFailedTexts", levelFailedTexts);
        v("pauseButton", pauseButton);
    }

    Game();
    void awake() override;
    void onStart() override;
    void lateUpdate() override;
    void onDestroy() override;

    // Level flow.
    void startLevel();
    void startNextLevel() { startLevel(); }
    // Abandons the level in play (reported as not completed) and starts it
    // again, as a restart after a loss does.
    void restartLevel();
    void removeUpdateable(Updateable& updateable);

    // Input routing, from the input surface.
    void onTouch(const engine::PointerEventData& eventData);
    void onDrag(const engine::PointerEventData& eventData);
    void onClick(const engine::PointerEventData& eventData);
    // Reaches the player whenever there is one: it only undoes a press.
    void onCancel(const engine::PointerEventData& eventData);

    SHOOTING_MECHANIC getCurrentShootingMechanic() const { return toShootingMechanic(currentShootingMechanic); }
    // A stored aiming mode outside 1 to 4 reads as DRAG.
    static SHOOTING_MECHANIC toShootingMechanic(int stored);
    // The game itself always plays TOUCH; scenario tests of the drag
    // mechanics choose another one.
    void setCurrentShootingMechanic(SHOOTING_MECHANIC mechanic) { currentShootingMechanic = mechanic; }
    Level* getCurrentLevel() const;
    // The level being played, or none when no game runs.
    static Level* currentLevel() { return instance ? instance->getCurrentLevel() : nullptr; }
    int getFakeLevelIndex() const { return fakeLevelIndex; }
    // The number of a level as the player sees it, counted from 1: the level
    // being played when `ahead` is 0, the one after it when 1. Wide enough
    // for the last counter value.
    std::string levelNumberText(int ahead = 0) const;
    bool getIsGameOver() const { return isGameOver; }

    // Colours and shared effects.
    engine::MaterialPtr getRandomMaterial();
    engine::ParticleSystem* getExplodeParticles(Ball& ball);
    // The burst pool of a palette colour ("Red"), or null for a colour the
    // game has no pool for.
    const std::vector<engine::Ref<engine::ParticleSystem>>* paletteParticles(const std::string& colour) const;
    void showPoints(engine::Vec3 position, int value, engine::Vec3 pointsEulerAngles);
    // Points turned the way the live stage turns its labels (none outside a stage).
    void showStagePoints(engine::Vec3 position, int value);
    // The points counter on the HUD, and how much of it this level has won.
    long long pointsShown() const;
    long long pointsThisLevel() const { return pointsShown() - pointsAtLevelStart; }
    void playPopSound(engine::Vec3 position);

    // What the player hears and feels (game_feedback.cpp). A sound without
    // a place sounds at the camera.
    void playSound(const engine::Ref<engine::AudioSource>& sound);
    void playSound(const engine::Ref<engine::AudioSource>& sound, engine::Vec3 position);
    // A vibration pulse, when the player has vibration on and the device has one.
    void vibrate(float strength, float seconds);
    void ballStuck(engine::Vec3 position);
    void barrelExploded(engine::Vec3 position);
    void enemyFellApart(engine::Vec3 position);
    // A shot that flew its whole way without meeting anything ends at
    // `position` with a puff and a soft sound.
    void shotMissed(engine::Vec3 position);
    // Enemies nearer the player than this warn of themselves.
    static constexpr float WARNING_DISTANCE = 8;
    // An enemy that warned warns again only after it has been beyond this
    // (pushed back by a hit, say), so one approach warns once.
    static constexpr float WARNING_RESET_DISTANCE = 11;

    // Progress and outcome.
    void updateProgress();
    void maybeGameOver(bool isWin);
    void playBrakeGlass();
    void playGameOverParticles();

    static float FixAngle(float angle);

private:
    void gameOver(bool isWin);
    void reportFinished(bool isWin);
    // The old copy, `leaving`, is still on the board and coloured too.
    void colourLevel(std::optional<BoardContents>& contents, const engine::GameObject* leaving);
    void tickUpdateables();
    // Plays the warning for each enemy of the stage in play that has just
    // come within WARNING_DISTANCE of the player.
    void warnOfNearEnemies();
    void followPlayer();
    Player* currentPlayer() const;
    void addTimerJob(float duration, std::function<void()> onEnd);
    // A sequence on the game's timer: each step starts `delay` seconds after
    // the one before it, and none runs once the game has gone.
    struct TimedStep {
        float delay;
        void (*run)(Game&);
    };
    void runSteps(std::span<const TimedStep> steps);
    void showGlassFrame(size_t frame, bool shake);

    engine::Ref<Level> level;
    int fakeLevelIndex = 0;
    int currentLevelIndex = 0;
    std::optional<std::vector<engine::Ref<Updateable>>> updateableList;
    bool isGameOver = true;
    engine::Vec3 cameraStartOffset;
    engine::Ref<orrery::Timer> timer;
    engine::Vec3 cameraWrapperStartPosition, cameraWrapperStartEulerAngles;
    int currentShootingMechanic = TOUCH;
    long long pointsAtLevelStart = 0;
    // The enemies that have warned and not gone back beyond the reset distance.
    std::vector<engine::Ref<Enemy>> warnedEnemies;
};

}  // namespace popshot
