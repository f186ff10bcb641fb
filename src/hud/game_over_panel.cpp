/*
 * Presents the lost level with icons and texts held by Game. Restarting calls startLevel directly,
 * because gameOver has already reported the loss.
 */
#include "src/hud/game_over_panel.h"
#include "engine/core/game_object.h"
#include "src/game/game.h"

namespace popshot {

void GameOverPanel::awake() {
    instance = this;
    gameObject().setActive(false);
}

void GameOverPanel::onDestroy() {
    if (instance == this) instance = nullptr;
}

void GameOverPanel::show() {
    if (Game::instance) present(Game::instance->failedIcons, Game::instance->levelFailedTexts, failedText.get());
}

void GameOverPanel::onRestartButtonClick() {
    if (Game::instance) Game::instance->startLevel();
    hide();
}

}  // namespace popshot
