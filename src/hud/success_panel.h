// Shown two seconds after a win: the next level's number and a button that
// starts it.
#pragma once
#include "src/hud/result_panel.h"

namespace popshot {

class SuccessPanel : public ResultPanel {
    ENGINE_COMPONENT(SuccessPanel)
public:
    static inline engine::Ref<SuccessPanel> instance;
    engine::Ref<engine::Text> completedText;
    template <class V>
    void fields(V& v) {
        ResultPanel::fields(v);
        v("completedText", completedText);
    }
    void awake() override;
    const char* panelName() const override { return "success"; }
    void onDestroy() override;
    void show();
    void onPlayButtonClick();
};

}  // namespace popshot
