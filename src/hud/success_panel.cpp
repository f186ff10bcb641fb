/*
 * Connects the win screen to the game: show() passes the game's success icons and texts to
 * present(), and the button starts the next level before hiding the panel. Without a game show()
 * does nothing, but the button still hides.
 */
#include "src/hud/success_panel.h"
#include "engine/core/game_object.h"
#include "src/game/game.h"

namespace popshot {

void SuccessPanel::awake() {
    instance = this;
    gameObject().setActive(false);
}

void SuccessPanel::onDestroy() {
    if (instance == this) instance = nullptr;
}

void SuccessPanel::show() {
    if (Game::instance)
        present(Game::instance->completedIcons, Game::instance->levelCompletedTexts, completedText.get());
}

void SuccessPanel::onPlayButtonClick() {
    if (Game::instance) Game::instance->startNextLevel();
    hide();
}

}  // namespace popshot
