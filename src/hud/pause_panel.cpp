/*
 * Stops game time while the pause panel is up and restores the former time scale when it is
 * hidden. The active state of the panel's object serves as the shown flag. The labels are
 * rewritten from Settings on show, on toggle and on update.
 */
#include "src/hud/pause_panel.h"
#include <string>
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/game/game.h"
#include "src/services/services.h"
#include "src/trace/trace.h"

namespace popshot {

namespace {
void label(engine::Text* text, const char* name, Setting setting) {
    if (text) text->text = std::string(name) + (Settings::get(setting) ? ": ON" : ": OFF");
}
}  // namespace

void PausePanel::awake() {
    instance = this;
    gameObject().setActive(false);
}

void PausePanel::onDestroy() {
    if (instance == this) instance = nullptr;
}

void PausePanel::update() { showLabels(); }

bool PausePanel::isShown() const { return gameObject().activeInHierarchy(); }

void PausePanel::show() {
    Game* game = Game::instance.get();
    // Refusing a second show matters: it would save the scale 0 as the one to restore, and hide
    // would leave the game frozen.
    if (isShown() || !game || game->getIsGameOver()) return;
    timeScaleBefore_ = engine::Time::timeScale();
    engine::Time::setTimeScale(0);
    // The counter starts at 0 but players see it from 1, so index 4 reads LEVEL 5.
    std::string level = "LEVEL " + std::to_string(game->getFakeLevelIndex() + 1);
    if (auto* t = levelText.get()) t->text = level;
    showLabels();
    gameObject().setActive(true);
    trace::emit("panel_shown", {{"panel", "pause"}, {"level_text", level}, {"text", nullptr}});
}

void PausePanel::hide() {
    if (!isShown()) return;
    engine::Time::setTimeScale(timeScaleBefore_);
    gameObject().setActive(false);
    trace::emit("panel_hidden", {{"panel", "pause"}});
}

void PausePanel::onRestartButtonClick() {
    // Hiding first restores the time scale, so the new level does not start with time stopped.
    hide();
    if (Game::instance) Game::instance->restartLevel();
}

void PausePanel::toggle(Setting setting) {
    Settings::toggle(setting, GameServices::current().store);
    showLabels();
}

void PausePanel::showLabels() {
    label(soundLabel.get(), "SOUND", Setting::Sound);
    label(vibrationLabel.get(), "VIBRATION", Setting::Vibration);
    label(symbolsLabel.get(), "COLOUR-BLIND SYMBOLS", Setting::ColourBlindSymbols);
}

}  // namespace popshot
