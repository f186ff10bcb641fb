// The bar that shows how far the player has come through the waves, between
// the numbers of this level and the next.
#pragma once
#include "engine/ui/elements.h"

namespace orrery {
class Timer;
}

namespace popshot {

class WavesProgressBar : public engine::Behaviour {
    ENGINE_COMPONENT(WavesProgressBar)
public:
    engine::Ref<engine::RectTransform> bar;
    float barMaxWidth = 0;
    engine::Ref<engine::Text> startLevelText;
    engine::Ref<engine::Text> endLevelText;
    template <class V>
    void fields(V& v) {
        v("bar", bar);
        v("barMaxWidth", barMaxWidth);
        v("startLevelText", startLevelText);
        v("endLevelText", endLevelText);
    }
    void awake() override;
    void reset();
    void setProgress(float normalizedPercent);
    float getNormalizedPercent() const { return lastPercent; }

private:
    void show(float fraction);
    engine::Ref<orrery::Timer> timer;
    float lastPercent = 0;
};

}  // namespace popshot
