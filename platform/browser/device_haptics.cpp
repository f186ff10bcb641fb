#include "platform/backend/device_haptics.h"
#include <algorithm>
#include <cmath>
#include "engine/haptics/haptics.h"
#include "platform/browser/page_bridge.h"

namespace engine {

namespace {

// The browser's vibration has no strength, only a length; phones without a
// vibrator, and desktop browsers, ignore it.
class BrowserHaptics final : public Haptics {
public:
    void pulse(float strength, float seconds) override {
        if (!(seconds > 0) || !(strength > 0)) return;
        page::vibrate(static_cast<int>(std::lround(std::min(seconds, 5.0f) * 1000)));
    }
};

}  // namespace

std::unique_ptr<Haptics> openDeviceHaptics() { return std::make_unique<BrowserHaptics>(); }

}  // namespace engine
