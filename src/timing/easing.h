// Easing curves of the timing library.
//
// The functions take and return a float, use single-precision arithmetic
// (pi = 3.1415927, single-precision sine and cosine) and do not clamp their
// input. The tween runner uses them, and so does game code that eases
// values it animates on a Timer.
#pragma once

namespace orrery::Utils {

inline constexpr float PI = 3.1415927f;

// x^2
float interpolateAccelerate(float x);
// 1 - (1 - x)^2
float interpolateDecelerate(float x);
// sin(x * pi * 0.5)
float interpolateEaseIn(float x);
// 1 - cos(x * pi * 0.5)
float interpolateEaseOut(float x);
// 2x below 0.5, else 2 - 2x: there and back again.
float interpolatePingPong(float x);
// cos((x + 1) * pi) * 0.5 + 0.5
float interpolateAccelerateDecelerate(float x);
// Four parabolic hops on u = x * 1.1226: a rise to 1 near x = 0.315, then
// returns to 1 from 0.7, 0.9 and 0.95; 1 gives about 1.00005.
float interpolateBounce(float x);

}  // namespace orrery::Utils
