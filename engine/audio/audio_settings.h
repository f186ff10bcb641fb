// The player's sound switch, read by the AudioSystem every frame.
#pragma once

namespace engine {

struct AudioSettings {
    static inline bool soundEnabled = true;
};

}  // namespace engine
