// The desktop's keys: M switches the sound and C the colour-blind symbols,
// as the pause panel's buttons do.
#pragma once
#include <SDL2/SDL_keycode.h>
#include <optional>
#include "src/settings/settings.h"

namespace popshot::app {

// The setting a key press switches; none for any other key.
std::optional<Setting> settingToggledBy(SDL_Keycode key);

}  // namespace popshot::app
