// How loud and from which side a sound in the world is heard by a listener
// (the camera): quieter beyond a reference distance, panned by where it lies
// left or right of the listener's view.
#pragma once
#include "engine/core/transform.h"

namespace engine {

struct SpatialMix {
    float gain = 1;
    float pan = 0;  // -1 left .. 1 right
};

inline constexpr float AUDIO_REFERENCE_DISTANCE = 15;  // metres heard at full volume
inline constexpr float AUDIO_MAX_PAN = 0.7f;           // never quite one ear only

// Without a listener every sound is heard centred at its own volume.
SpatialMix spatialize(const Transform* listener, Vec3 source, float volume);

}  // namespace engine
