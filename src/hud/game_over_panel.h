// Shown three seconds after a loss: the lost level's number and a button
// that restarts it.
#pragma once
#include "src/hud/result_panel.h"

namespace popshot {

class GameOverPanel : public ResultPanel {
    ENGINE_COMPONENT(GameOverPanel)
public:
    static inline engine::Ref<GameOverPanel> instance;
    engine::Ref<engine::Text> failedText;
    template <class V>
    void fields(V& v) {
        ResultPanel::fields(v);
        v("failedText", failedText);
    }
    void awake() override;
    const char* panelName() const override { return "failure"; }
    void onDestroy() override;
    void show();
    void onRestartButtonClick();
};

}  // namespace popshot
