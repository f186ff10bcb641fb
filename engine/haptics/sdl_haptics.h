// Vibration through SDL's haptic API, on the first device that can rumble
// (a phone's vibrator, a game pad).
#pragma once
#include <memory>
#include "engine/haptics/haptics.h"

struct _SDL_Haptic;  // NOLINT(bugprone-reserved-identifier): SDL's own name for its opaque type

namespace engine {

class SdlHaptics final : public Haptics {
public:
    // Null when SDL finds no device that can rumble; the driver then uses
    // a NullHaptics.
    static std::unique_ptr<SdlHaptics> open();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void pulse(float strength, float seconds) override;

private:
    explicit SdlHaptics(_SDL_Haptic* device) : device_(device) {}
    _SDL_Haptic* device_;
};

}  // namespace engine
