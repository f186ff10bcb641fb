#include "engine/render/render_scale.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A window whose median is this much over the target's interval is late;
// one within the second bound is on time. Between them the scale stays.
constexpr float kLate = 1.2f;
constexpr float kOnTime = 1.08f;
// So late that one step would not be enough.
constexpr float kVeryLate = 1.7f;
constexpr float kLongestUsefulInterval = 0.25f;

}  // namespace

RenderScaleController::RenderScaleController(int targetFrameRate)
    : target_(1.0f / static_cast<float>(std::max(targetFrameRate, 1))) {
    window_.reserve(kWindowFrames);
}

void RenderScaleController::fix(float scale) {
    fixed_ = true;
    scale_ = std::clamp(scale, kMinScale, kMaxScale);
}

void RenderScaleController::frame(float intervalSeconds) {
    if (fixed_ || !(intervalSeconds > 0) || intervalSeconds > kLongestUsefulInterval) return;
    window_.push_back(intervalSeconds);
    if (static_cast<int>(window_.size()) == kWindowFrames) judgeWindow();
}

void RenderScaleController::judgeWindow() {
    std::nth_element(window_.begin(), window_.begin() + kWindowFrames / 2, window_.end());
    float median = window_[kWindowFrames / 2] / target_;
    window_.clear();
    if (median > kLate) {
        if (justRaised_) raiseWait_ = std::min(raiseWait_ * 2, kLongestRaiseWait);
        setScale(scale_ - (median > kVeryLate ? 2.0f : 1.0f) * kStep);
        onTimeWindows_ = 0;
        justRaised_ = false;
        return;
    }
    justRaised_ = false;
    if (median > kOnTime) {
        onTimeWindows_ = 0;
        return;
    }
    if (++onTimeWindows_ >= raiseWait_ && scale_ < kMaxScale) {
        setScale(scale_ + kStep);
        onTimeWindows_ = 0;
        justRaised_ = true;
    }
}

void RenderScaleController::setScale(float scale) {
    // Kept on the steps, so that rounding never drifts the scale.
    float steps = std::round(scale / kStep);
    scale_ = std::clamp(steps * kStep, kMinScale, kMaxScale);
}

}  // namespace engine
