// Where the buttons a player would press are on screen, for the drivers
// that press them (the bot, the monkey): the visible panels', the HUD's
// pause button and the close button of an interstitial ad.
#pragma once
#include <optional>
#include <vector>
#include "engine/math/vec.h"

namespace popshot::app {

struct ResultPanelButtons {
    bool panelShown = false;  // the success, the failure or the pause panel
    // Centres in screen pixels, the first shown panel's buttons first (the
    // pause panel's first one resumes).
    std::vector<engine::Vec2> centres;
};

ResultPanelButtons resultPanelButtons();
// The HUD's pause button, while it is on screen.
std::optional<engine::Vec2> pauseButtonCentre();
// Whether a press there would land on the pause button rather than aim.
bool onPauseButton(engine::Vec2 screen);

// The centre of the close button of the ad on top, while an ad is up.
std::optional<engine::Vec2> interstitialCloseButton();

}  // namespace popshot::app
