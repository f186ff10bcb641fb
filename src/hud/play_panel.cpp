/*
 * Switches the start panel's game object on and off and picks its hint from the game's current
 * shooting mechanic. A press clears the game's showPlayPanel flag, sets the current level and its
 * player going, and then hides the panel.
 */
#include "src/hud/play_panel.h"
#include "engine/core/game_object.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/player/player.h"
#include "src/trace/trace.h"

namespace popshot {

void PlayPanel::awake() {
    instance = this;
    gameObject().setActive(false);
}

void PlayPanel::onDestroy() {
    // The check matters when another panel has woken since: destroying this one then leaves the
    // newer one registered.
    if (instance == this) instance = nullptr;
}

void PlayPanel::show() {
    // Without a Game this is false, so the drag hint is the one shown.
    bool touch = Game::instance && Game::instance->getCurrentShootingMechanic() == Game::TOUCH;
    if (auto* d = dragHelp.get()) d->setActive(!touch);
    if (auto* t = touchHelp.get()) t->setActive(touch);
    gameObject().setActive(true);
    trace::emit("panel_shown", {{"panel", "play"}, {"level_text", nullptr}, {"text", nullptr}});
}

void PlayPanel::hide() {
    gameObject().setActive(false);
    trace::emit("panel_hidden", {{"panel", "play"}});
}

void PlayPanel::onPlayButtonClick() {
    if (Game::instance) {
        // A tap anywhere starts the level, so it clicks as a button does.
        Game::instance->playSound(Game::instance->clickSound);
        Game::instance->showPlayPanel = false;
        if (Level* level = Game::instance->getCurrentLevel()) {
            level->continuePlayerFollower();
            if (Player* p = level->player.get()) p->playPrepare();
        }
    }
    hide();
}

}  // namespace popshot
