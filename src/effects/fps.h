// Counts the frames of each window of about a second, shows the count and a
// running average, and lowers the target frame rate step by step on a slow
// device: 60, then 30, 25 and 20.
#pragma once
#include <vector>
#include "engine/ui/elements.h"

namespace popshot {

class FPS : public engine::Behaviour {
    ENGINE_COMPONENT(FPS)
public:
    engine::Ref<engine::Text> fpsCounter;
    engine::Ref<engine::Text> fpsAvgCounter;
    template <class V>
    void fields(V& v) {
        v("fpsCounter", fpsCounter);
        v("fpsAvgCounter", fpsAvgCounter);
    }
    void awake() override;
    void onStart() override;
    void update() override;

    void setFPSAutoChange(bool flag);
    bool getFPSAutoChange() const { return isFPSAutoChange; }
    void reset();
    void force60fps();
    void force30fps();
    void force25fps();
    void force20fps();

private:
    float startTime = 0;
    float awakeTime = 0;
    int counter = -1;
    std::vector<int> history;
    bool changedFrameRate20 = false;
    bool changedFrameRate25 = false;
    bool changedFrameRate30 = false;
    bool isFPSAutoChange = true;
};

}  // namespace popshot
