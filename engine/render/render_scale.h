// Chooses the share of the device's resolution the 3D scene is drawn at,
// from the time between frames: lower when frames come late, higher again
// when they keep coming on time. A weak GPU with a big screen (a phone at
// its full pixel ratio) then keeps its frame rate, and the scene's picture
// is only as soft as it has to be. The HUD and text are not scaled.
//
// Frames are judged a window of kWindowFrames at a time, by the window's
// median interval against the target frame rate's. A step up that is late
// again at once makes the next try wait twice as long, so the scale does not
// swing between two steps.
#pragma once
#include <vector>

namespace engine {

class RenderScaleController {
public:
    static constexpr float kMinScale = 0.5f;
    static constexpr float kMaxScale = 1.0f;
    static constexpr float kStep = 0.1f;
    static constexpr int kWindowFrames = 30;
    // Windows on time before the first step up.
    static constexpr int kFirstRaiseWait = 4;
    static constexpr int kLongestRaiseWait = 64;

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
    float scale_ = kMaxScale;
    bool fixed_ = false;
    std::vector<float> window_;
    int onTimeWindows_ = 0;
    int raiseWait_ = kFirstRaiseWait;
    bool justRaised_ = false;
};

}  // namespace engine
