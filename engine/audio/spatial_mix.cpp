/*
 * Turns a world position into gain and pan, measured in the listener's own space so that its
 * orientation decides the side.
 */
#include "engine/audio/spatial_mix.h"
#include "engine/math/mathf.h"

namespace engine {

SpatialMix spatialize(const Transform* listener, Vec3 source, float volume) {
    float v = mathf::clamp01(volume);
    if (!listener) return {v, 0};
    Vec3 local = listener->inverseTransformPoint(source);
    float distance = local.length();
    // At 30 metres this is 15 / 30, half the gain.
    float falloff = distance > AUDIO_REFERENCE_DISTANCE ? AUDIO_REFERENCE_DISTANCE / distance : 1.0f;
    float pan = distance > 1e-4f ? mathf::clamp(local.x / distance, -1.0f, 1.0f) * AUDIO_MAX_PAN : 0.0f;
    return {v * falloff, pan};
}

}  // namespace engine
