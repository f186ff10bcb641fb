// Chooses the share of the device's resolution the 3D scene is drawn at,
// from the time between frames: lower when frames come late, higher again
// when they keep coming on time. A weak GPU with a big screen (a phone at
// its full pixel ratio) then keeps its frame rate, and the scene's picture
// is only as soft as it has to be. The HUD and text are not scaled.
//
// Frames are judged a window of WINDOW_FRAMES at a time, by the window's
// median interval against the target frame rate's. A step up that is late
// again at once makes the next try wait twice as long, so the scale does not
// swing between two steps.
#pragma once
#include <vector>

namespace engine {

class RenderScaleController {
public:
    static constexpr float MIN_SCALE = 0.5f;
    static constexpr float MAX_SCALE = 1.0f;
    static constexpr float STEP = 0.1f;
    static constexpr int WINDOW_FRAMES = 30;
    // Windows on time before the first step up.
    static constexpr int FIRST_RAISE_WAIT = 4;
    static constexpr int LONGEST_RAISE_WAIT = 64;

    explicit RenderScaleController(int targetFrameRate = 60);

    // Keeps the scale at `scale` (clamped to the range) whatever the frames do.
    void fix(float scale);
    // The seconds since the last frame; intervals past a quarter second
    // (a pause, a hidden page) say nothing about drawing and are skipped.
    void frame(float intervalSeconds);
    float scale() const { return scale_; }

private:
    void judgeWindow();
    void setScale(float scale);

    float target_;
    float scale_ = MAX_SCALE;
    bool fixed_ = false;
    std::vector<float> window_;
    int onTimeWindows_ = 0;
    int raiseWait_ = FIRST_RAISE_WAIT;
    bool justRaised_ = false;
};

}  // namespace engine
