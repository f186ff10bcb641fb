// Frame timing, screen size and target frame rate, set by the frame loop and
// the drivers, read by everyone. One game thread: plain statics.
#pragma once
#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled game time; inside a physics step this is the step's time.
    static float time() { return static_cast<float>(timeAsDouble()); }
    // The same, unrounded: a float loses whole microseconds after a minute of
    // play, too coarse to tell whether a span of frames has reached a length.
    static double timeAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float timeScale() { return timeScale_; }
    static int64_t frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixedStep_; }

    static void setTimeScale(float s) { timeScale_ = s; }
    static void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
    // Back to the start of time (tests and new runs).
    static void reset() {
        time_ = unscaledTime_ = fixedTime_ = 0;
        deltaTime_ = unscaledDeltaTime_ = 0;
        fixedDeltaTime_ = 0.02f;
        timeScale_ = 1;
        frameCount_ = 0;
        inFixedStep_ = false;
    }

private:
    friend class Scene;
    // Running totals are kept in double so that steady frames add up
    // exactly enough: in float, 1/60 s frames drift by a frame a minute.
    static inline double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f, timeScale_ = 1;
    static inline int64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void setSize(int w, int h) {
        width_ = w;
        height_ = h;
    }

private:
    static inline int width_ = 1080, height_ = 1920;
};

class Application {
public:
    // Frames per second the drivers try to render; -1 means as fast as possible.
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    static inline int targetFrameRate_ = 60;
};

}  // namespace engine
