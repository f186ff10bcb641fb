/*
 * Turns buttons of the running game into screen positions, going from a button's RectTransform
 * through its Canvas to a screen rectangle and its middle. The panels, the pause button and the ad
 * are looked up afresh on each call and nothing is kept here, so an answer holds only for the
 * moment it was asked. An object that is absent gives an empty result, not an error.
 */
#include "app/lib/panel_buttons.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "services/ads/interstitial_overlay.h"
#include "src/game/game.h"
#include "src/hud/game_over_panel.h"
#include "src/hud/pause_panel.h"
#include "src/hud/success_panel.h"

namespace popshot::app {

namespace {
std::optional<engine::Rect> screenRectOf(engine::Button& button) {
    auto* canvas = button.gameObject().getComponentInParent<engine::Canvas>(true);
    auto* rt = button.getComponent<engine::RectTransform>();
    if (!canvas || !rt) return std::nullopt;
    return canvas->canvasToScreen(rt->rect);
}

// A rectangle at x 100 with width 80 has its centre at x 140.
std::optional<engine::Vec2> centreOf(engine::Button& button) {
    auto r = screenRectOf(button);
    if (!r) return std::nullopt;
    return engine::Vec2{r->x + r->width / 2, r->y + r->height / 2};
}

engine::Button* shownPauseButton() {
    engine::GameObject* object = Game::instance ? Game::instance->pauseButton.get() : nullptr;
    if (!object || !object->activeInHierarchy()) return nullptr;
    return object->getComponent<engine::Button>();
}
}  // namespace

ResultPanelButtons resultPanelButtons() {
    ResultPanelButtons shown;
    // This order is the order of the centres: success, game over, pause. The casts give the three
    // panel types one common type, which the braced list needs.
    for (engine::Component* panel : {static_cast<engine::Component*>(SuccessPanel::instance.get()),
                                     static_cast<engine::Component*>(GameOverPanel::instance.get()),
                                     static_cast<engine::Component*>(PausePanel::instance.get())}) {
        if (!panel || !panel->gameObject().activeInHierarchy()) continue;
        // Set before the buttons are looked at, so it can be true while centres stays empty.
        shown.panelShown = true;
        for (engine::Button* button : panel->gameObject().getComponentsInChildren<engine::Button>())
            if (auto centre = centreOf(*button)) shown.centres.push_back(*centre);
    }
    return shown;
}

std::optional<engine::Vec2> pauseButtonCentre() {
    engine::Button* button = shownPauseButton();
    return button ? centreOf(*button) : std::nullopt;
}

bool onPauseButton(engine::Vec2 screen) {
    engine::Button* button = shownPauseButton();
    // With no pause button shown r stays empty, and the press counts as aim.
    auto r = button ? screenRectOf(*button) : std::nullopt;
    return r && r->contains(screen.x, screen.y);
}

std::optional<engine::Vec2> interstitialCloseButton() {
    const services::InterstitialOverlay* ad = services::InterstitialOverlay::topmost();
    engine::Button* close = ad ? ad->closeButton() : nullptr;
    return close ? centreOf(*close) : std::nullopt;
}

}  // namespace popshot::app
