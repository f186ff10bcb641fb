// Where the buttons a player would press are on screen, for the drivers
// that press them (the bot, the monkey): the visible result panels' and the
// close button of an interstitial ad.
#pragma once
#include <optional>
#include <vector>
#include "engine/math/vec.h"

namespace popshot::app {

struct ResultPanelButtons {
    bool panelShown = false;  // the success or the failure panel
    // Centres in screen pixels, the first shown panel's buttons first.
    std::vector<engine::Vec2> centres;
};

ResultPanelButtons resultPanelButtons();

// The centre of the close button of the ad on top, while an ad is up.
std::optional<engine::Vec2> interstitialCloseButton();

}  // namespace popshot::app
