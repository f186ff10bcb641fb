// Where a panel's button sits on screen, so a test can press it through the
// user interface as a player would.
#pragma once
#include <optional>
#include "engine/core/game_object.h"
#include "engine/math/vec.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/elements.h"

namespace popshot::testing {

// The centre of the first button under `panel`, in screen pixels; none when
// the panel has no laid-out button on a canvas.
inline std::optional<engine::Vec2> buttonCentre(const engine::GameObject& panel) {
    auto buttons = panel.getComponentsInChildren<engine::Button>(true);
    if (buttons.empty()) return std::nullopt;
    auto* rt = buttons.front()->getComponent<engine::RectTransform>();
    auto* canvas = panel.getComponentInParent<engine::Canvas>(true);
    if (!rt || !canvas) return std::nullopt;
    engine::Rect r = canvas->canvasToScreen(rt->rect);
    return engine::Vec2{r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace popshot::testing
