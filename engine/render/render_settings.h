// Player-facing drawing options, read by the renderer every frame.
#pragma once

namespace engine {

struct RenderSettings {
    // Draws a symbol on every ball, picked by its material's name, so that
    // no colour has to be told apart by hue alone. Off by default.
    static inline bool colorBlindSymbols = false;
};

}  // namespace engine
