#include "engine/render/render_scale.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A window whose median is this much over the target's interval is late;
// one within the second bound is on time. Between them the scale stays.
constexpr float LATE = 1.2f;
constexpr float ON_TIME = 1.08f;
// So late that one step would not be enough.
constexpr float VERY_LATE = 1.7f;
constexpr float LONGEST_USEFUL_INTERVAL = 0.25f;

}  // namespace

RenderScaleController::RenderScaleController(int targetFrameRate)
    : target_(1.0f / static_cast<float>(std::max(targetFrameRate, 1))) {
    window_.reserve(WINDOW_FRAMES);
}

void RenderScaleController::fix(float scale) {
    fixed_ = true;
    scale_ = std::clamp(scale, MIN_SCALE, MAX_SCALE);
}

void RenderScaleController::frame(float intervalSeconds) {
    if (fixed_ || !(intervalSeconds > 0) || intervalSeconds > LONGEST_USEFUL_INTERVAL) return;
    window_.push_back(intervalSeconds);
    if (static_cast<int>(window_.size()) == WINDOW_FRAMES) judgeWindow();
}

void RenderScaleController::judgeWindow() {
    std::nth_element(window_.begin(), window_.begin() + WINDOW_FRAMES / 2, window_.end());
    float median = window_[WINDOW_FRAMES / 2] / target_;
    window_.clear();
    if (median > LATE) {
        if (justRaised_) raiseWait_ = std::min(raiseWait_ * 2, LONGEST_RAISE_WAIT);
        setScale(scale_ - (median > VERY_LATE ? 2.0f : 1.0f) * STEP);
        onTimeWindows_ = 0;
        justRaised_ = false;
        return;
    }
    justRaised_ = false;
    if (median > ON_TIME) {
        onTimeWindows_ = 0;
        return;
    }
    if (++onTimeWindows_ >= raiseWait_ && scale_ < MAX_SCALE) {
        setScale(scale_ + STEP);
        onTimeWindows_ = 0;
        justRaised_ = true;
    }
}

void RenderScaleController::setScale(float scale) {
    // Kept on the steps, so that rounding never drifts the scale.
    float steps = std::round(scale / STEP);
    scale_ = std::clamp(steps * STEP, MIN_SCALE, MAX_SCALE);
}

}  // namespace engine
