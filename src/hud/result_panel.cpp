/*
 * Fills in what the result panels share and makes them appear, with the number, points and random
 * picks all taken from the game. The interstitial is requested before the game is looked up, so it
 * is asked for even when there is no game and the panel stays as it was.
 */
#include "src/hud/result_panel.h"
#include "engine/core/game_object.h"
#include "src/ads/ads_manager.h"
#include "src/game/game.h"
#include "src/trace/trace.h"

namespace popshot {

void ResultPanel::present(const std::vector<engine::SpritePtr>& icons, const std::vector<std::string>& texts,
                          engine::Text* messageText) {
    if (AdsManager* ads = AdsManager::instance()) ads->ShowInterstitial();
    Game* game = Game::instance.get();
    if (!game) return;
    std::string level = "LEVEL " + game->levelNumberText();
    if (auto* t = levelText.get()) t->text = level;
    if (auto* t = pointsText.get()) t->text = "POINTS " + std::to_string(game->pointsThisLevel());
    // The list must not be empty, as its size bounds the random index. The icon is drawn before
    // the text from the same generator, so swapping the two changes both picks.
    if (auto* i = icon.get(); i && !icons.empty())
        i->sprite = icons[static_cast<size_t>(game->random.below(static_cast<int>(icons.size())))];
    // Stays empty when there are no texts, which also wipes a message left from an earlier
    // showing.
    std::string message;
    if (!texts.empty()) message = texts[static_cast<size_t>(game->random.below(static_cast<int>(texts.size())))];
    if (messageText) messageText->text = message;
    gameObject().setActive(true);
    trace::emit("panel_shown", {{"panel", panelName()}, {"level_text", level}, {"text", message}});
}

void ResultPanel::hide() {
    gameObject().setActive(false);
    trace::emit("panel_hidden", {{"panel", panelName()}});
}

}  // namespace popshot
