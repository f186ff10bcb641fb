// Where the buttons of the visible result panels are on screen, for the
// drivers that press them (the bot, the monkey).
#pragma once
#include <vector>
#include "engine/math/vec.h"

namespace popshot::app {

struct ResultPanelButtons {
    bool panelShown = false;  // the success or the failure panel
    // Centres in screen pixels, the first shown panel's buttons first.
    std::vector<engine::Vec2> centres;
};

ResultPanelButtons resultPanelButtons();

}  // namespace popshot::app
