// A short vibration of the device: the SDL back end where SDL finds a
// vibrating device, the null back end elsewhere (headless runs, desktops).
#pragma once

namespace engine {

class Haptics {
public:
    virtual ~Haptics() = default;
    // strength 0..1 (clamped); seconds of vibration.
    virtual void pulse(float strength, float seconds) = 0;
};

class NullHaptics final : public Haptics {
public:
    void pulse(float, float) override {}
};

}  // namespace engine
