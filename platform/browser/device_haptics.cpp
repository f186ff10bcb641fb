#include "engine/haptics/device_haptics.h"
#ifdef __EMSCRIPTEN__
#include <algorithm>
#include <cmath>
#include <emscripten.h>
#else
#include "engine/haptics/sdl_haptics.h"
#endif

#ifdef __EMSCRIPTEN__
// Browsers refuse (and complain of) vibration before the player has touched
// the page, as when the bot plays.
EM_JS(void, vibrateAfterATouch, (int ms), {
    if (navigator.vibrate && (!navigator.userActivation || navigator.userActivation.hasBeenActive))
        navigator.vibrate(ms);
});
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

// The browser's vibration has no strength, only a length; phones without a
// vibrator, and desktop browsers, ignore it.
class BrowserHaptics final : public Haptics {
public:
    void pulse(float strength, float seconds) override {
        if (!(seconds > 0) || !(strength > 0)) return;
        vibrateAfterATouch(static_cast<int>(std::lround(std::min(seconds, 5.0f) * 1000)));
    }
};

}  // namespace

std::unique_ptr<Haptics> openDeviceHaptics() { return std::make_unique<BrowserHaptics>(); }
#else
std::unique_ptr<Haptics> openDeviceHaptics() { return SdlHaptics::open(); }
#endif

}  // namespace engine
