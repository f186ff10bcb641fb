// The start panel, shown at the first level start after launch with the
// hint of the current aiming mode; a touch anywhere starts the level.
#pragma once
#include "engine/core/component.h"

namespace popshot {

class PlayPanel : public engine::Behaviour {
    ENGINE_COMPONENT(PlayPanel)
public:
    static inline engine::Ref<PlayPanel> instance;
    engine::Ref<engine::GameObject> dragHelp;
    engine::Ref<engine::GameObject> touchHelp;
    template <class V>
    void fields(V& v) {
        v("dragHelp", dragHelp);
        v("touchHelp", touchHelp);
    }
    void awake() override;
    void onDestroy() override;
    void show();
    void hide();
    void onPlayButtonClick();
};

}  // namespace popshot
