#include "app/lib/panel_buttons.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "src/hud/game_over_panel.h"
#include "src/hud/success_panel.h"

namespace popshot::app {

ResultPanelButtons resultPanelButtons() {
    ResultPanelButtons shown;
    for (engine::Component* panel : {static_cast<engine::Component*>(SuccessPanel::instance),
                                     static_cast<engine::Component*>(GameOverPanel::instance)}) {
        if (!panel || !panel->gameObject().activeInHierarchy()) continue;
        shown.panelShown = true;
        auto* canvas = panel->gameObject().getComponentInParent<engine::Canvas>(true);
        if (!canvas) continue;
        for (engine::Button* button : panel->gameObject().getComponentsInChildren<engine::Button>()) {
            auto* rt = button->getComponent<engine::RectTransform>();
            if (!rt) continue;
            engine::Rect r = canvas->canvasToScreen(rt->rect);
            shown.centres.push_back({r.x + r.width / 2, r.y + r.height / 2});
        }
    }
    return shown;
}

}  // namespace popshot::app
