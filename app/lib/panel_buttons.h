// Where the buttons of the visible panels are on screen, for the drivers
// that press them (the bot, the monkey).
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

}  // namespace popshot::app
