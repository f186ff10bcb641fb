/*
 * Maps M to sound and C to the colour-blind symbols; other keys toggle nothing.
 */
#include "app/lib/key_bindings.h"

namespace popshot::app {

std::optional<Setting> settingToggledBy(SDL_Keycode key) {
    switch (key) {
        case SDLK_m: return Setting::Sound;
        case SDLK_c: return Setting::ColourBlindSymbols;
        default: return std::nullopt;
    }
}

}  // namespace popshot::app
