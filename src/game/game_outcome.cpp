// Progress through the waves, the outcome of a level, the level counter in
// the persistent store, and the sequences that lead to the result panels.
#include <limits>
#include <string>
#include "engine/core/game_object.h"
#include "engine/storage/int_store.h"
#include "services/analytics/analytics_service.h"
#include "src/effects/camera_shake.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage.h"
#include "src/hud/game_over_panel.h"
#include "src/hud/success_panel.h"
#include "src/hud/waves_progress_bar.h"
#include "src/player/player.h"
#include "src/services/services.h"

namespace popshot {

// Each wave owns an equal share of the bar, filled by its killed enemies. In the second of four
// waves (index 1) with 3 of 6 enemies killed, that is 0.25 + 0.5 * 0.25 = 0.375.
void Game::updateProgress() {
    Level* l = level.get();
    if (!l) return;
    int waves = static_cast<int>(l->stages.size());
    int index = l->getStageIndex();
    // Past the last wave, at the finish stage, the bar stays where it was.
    if (index >= waves) return;
    Stage* stage = l->stages[static_cast<size_t>(index)].get();
    if (!stage) return;
    float w = static_cast<float>(waves);
    float fraction =
        static_cast<float>(index) / w +
        (static_cast<float>(stage->getEnemiesKilled()) / static_cast<float>(stage->getEnemiesCount())) * (1.0f / w);
    if (auto* bar = wavesProgressBar.get()) bar->setProgress(fraction);
}

// The bar is brought up to date first because reportFinished reads the score from it. Only the
// first outcome counts: once isGameOver is set, later calls just refresh the bar.
void Game::maybeGameOver(bool isWin) {
    updateProgress();
    if (!isGameOver) gameOver(isWin);
}

void Game::reportFinished(bool isWin) {
    float shown = wavesProgressBar ? wavesProgressBar->getNormalizedPercent() : 0.0f;
    // The cast drops the fraction: 0.375 on the bar is reported as 37.
    int score = static_cast<int>(shown * 100.0f);
    if (auto* analytics = GameServices::current().analytics)
        analytics->gameFinished(isWin, score, std::to_string(fakeLevelIndex),
                                {{"shooting_mechanic", currentShootingMechanic}});
}

void Game::restartLevel() {
    // Restarting in mid-play is reported as a loss, without the loss sequence. After a decided
    // outcome the result has already been reported and must not be sent twice.
    if (!isGameOver) {
        isGameOver = true;
        reportFinished(false);
    }
    startLevel();
}

void Game::gameOver(bool isWin) {
    isGameOver = true;
    if (auto* b = pauseButton.get()) b->setActive(false);
    if (Level* l = level.get())
        if (auto* dots = l->viewfinderHelpersWrapper.get()) dots->gameObject().setActive(false);
    // Has to come before fakeLevelIndex goes up, so that the report carries the level just played.
    reportFinished(isWin);
    playSound(isWin ? winSound : loseSound);
    if (!isWin) {
        playBrakeGlass();
        return;
    }
    // At the last counter value the same level number is played again.
    if (fakeLevelIndex < std::numeric_limits<int>::max()) fakeLevelIndex += 1;
    // Saved right away rather than with the panel, so the win does not depend on the two-second
    // wait running out.
    if (engine::IntStore* store = GameServices::current().store) {
        store->set(LEVEL_KEY, fakeLevelIndex);
        store->flush();
    }
    playGameOverParticles();
    addTimerJob(2.0f, [] {
        if (SuccessPanel::instance) SuccessPanel::instance->show();
    });
}

void Game::playGameOverParticles() {
    for (size_t i = 0; i < 2 && i < gameOverParticles.size(); ++i)
        if (auto* p = gameOverParticles[i].get()) p->play();
}

// Each delay counts from the step before: the third step comes at 0.5 + 0.2 + 1.6 = 2.3 seconds.
void Game::playBrakeGlass() {
    // 0.5, 0.7, 2.3, 2.5 and 3.0 seconds after the loss.
    static constexpr TimedStep STEPS[] = {
        {0.5f,
         [](Game& game) {
             if (Player* p = game.currentPlayer()) p->playHit();
             // The first frame is set before the glass is activated, so that it does not appear
             // with a sprite left from an earlier loss.
             game.showGlassFrame(0, false);
             game.playSound(game.glassSound);
             if (auto* g = game.glass.get()) g->gameObject().setActive(true);
             if (auto* s = game.cameraShake.get()) s->setEnabled(true);
         }},
        {0.2f, [](Game& game) { game.showGlassFrame(1, false); }},
        {1.6f, [](Game& game) { game.showGlassFrame(2, true); }},
        {0.2f, [](Game& game) { game.showGlassFrame(3, true); }},
        {0.5f,
         [](Game&) {
             if (GameOverPanel::instance) GameOverPanel::instance->show();
         }},
    };
    runSteps(STEPS);
}

// A frame number beyond the sprites leaves the picture unchanged, but the shake still happens if
// asked for.
void Game::showGlassFrame(size_t frame, bool shake) {
    engine::Image* g = glass.get();
    if (g && frame < glassSprites.size()) g->sprite = glassSprites[frame];
    if (shake)
        if (auto* s = cameraShake.get()) s->setEnabled(true);
}

// Waits for the first step, runs it, then calls itself with the rest until none is left. The span
// does not own the steps, so the table must outlive the last timer, hence the static one in
// playBrakeGlass. If the game object is gone when a timer fires, the chain stops.
void Game::runSteps(std::span<const TimedStep> STEPS) {
    if (STEPS.empty()) return;
    engine::Ref<Game> self = this;
    addTimerJob(STEPS.front().delay, [self, STEPS] {
        Game* game = self.get();
        if (!game) return;
        STEPS.front().run(*game);
        game->runSteps(STEPS.subspan(1));
    });
}

}  // namespace popshot
