#include "src/timing/easing.h"
#include <cmath>

namespace orrery::Utils {

namespace {
// 8t^2: one hop of the bounce curve.
float bounce(float t) { return t * t * 8.0f; }
}  // namespace

float interpolateAccelerate(float x) { return x * x; }

float interpolateDecelerate(float x) { return 1.0f - (1.0f - x) * (1.0f - x); }

float interpolateEaseIn(float x) { return std::sin(x * PI * 0.5f); }

float interpolateEaseOut(float x) { return 1.0f - std::cos(x * PI * 0.5f); }

float interpolatePingPong(float x) { return x < 0.5f ? 2.0f * x : 2.0f - 2.0f * x; }

float interpolateAccelerateDecelerate(float x) { return std::cos((x + 1.0f) * PI) * 0.5f + 0.5f; }

float interpolateBounce(float x) {
    const float u = x * 1.1226f;
    if (u < 0.3535f) return bounce(u);
    if (u < 0.7408f) return bounce(u - 0.54719f) + 0.7f;
    // This one comparison is made in double precision: u equal to the float
    // nearest 0.9644 (just below it) still takes the third hop.
    if (static_cast<double>(u) < 0.9644) return bounce(u - 0.8526f) + 0.9f;
    return bounce(u - 1.0435f) + 0.95f;
}

}  // namespace orrery::Utils
