/*
 * Drives the first SDL haptic device that can rumble, holding both the device and SDL's haptic
 * subsystem from open() until destruction.
 */
#include "engine/haptics/sdl_haptics.h"
#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<SdlHaptics> SdlHaptics::open() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (!device) continue;
        if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0)
            return std::unique_ptr<SdlHaptics>(new SdlHaptics(device));
        // A device that cannot rumble is closed before the next is tried.
        SDL_HapticClose(device);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

SdlHaptics::~SdlHaptics() {
    SDL_HapticClose(device_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::pulse(float strength, float seconds) {
    // Written as a negation so that NaN is rejected too.
    if (!(seconds > 0)) return;
    float clamped = std::clamp(strength, 0.0f, 1.0f);
    // Capped at 5 s: 0.25 gives 250 ms, 60 gives 5000.
    auto ms = static_cast<Uint32>(std::lround(std::min(seconds, 5.0f) * 1000));
    SDL_HapticRumblePlay(device_, clamped, ms);
}

}  // namespace engine
