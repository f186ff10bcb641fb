// Scalar helpers: clamp, lerp, angle interpolation. Angles in degrees.
#pragma once
#include <algorithm>
#include <cmath>
#include "engine/math/vec.h"

namespace engine::mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;

inline float clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
inline int clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

// a + (b - a) * t with t clamped to [0, 1].
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    float c = clamp01(t);
    return {a.x + (b.x - a.x) * c, a.y + (b.y - a.y) * c, a.z + (b.z - a.z) * c};
}

// t - floor(t / length) * length: always in [0, length).
inline float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }

// Shortest difference from `current` to `target`, in (-180, 180]. A
// difference already in range is returned as it is, without the rounding a
// fold through 360 would add.
inline float deltaAngle(float current, float target) {
    float d = target - current;
    if (d > -180.0f && d <= 180.0f) return d;
    d = repeat(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// Interpolates angles the short way round; t clamped to [0, 1].
inline float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

// Brings an angle into [0, 360).
inline float normalizeAngle(float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

inline bool approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

}  // namespace engine::mathf
