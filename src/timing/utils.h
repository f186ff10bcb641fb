// Easing curves and a few general helpers of the timing library.
//
// The easing functions take and return a float, use single-precision
// arithmetic (pi = 3.1415927, single-precision sine and cosine) and do not
// clamp their input. The tween runner uses them, and so does game code that
// eases values it animates on a Timer.
#pragma once
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"

namespace orrery {

// Text that does not hold the number it should (a colour pair that is not
// hexadecimal).
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Utils {
public:
    static constexpr float PI = 3.1415927f;

    // x^2
    static float interpolateAccelerate(float x);
    // 1 - (1 - x)^2
    static float interpolateDecelerate(float x);
    // sin(x * pi * 0.5)
    static float interpolateEaseIn(float x);
    // 1 - cos(x * pi * 0.5)
    static float interpolateEaseOut(float x);
    // 2x below 0.5, else 2 - 2x: there and back again.
    static float interpolatePingPong(float x);
    // cos((x + 1) * pi) * 0.5 + 0.5
    static float interpolateAccelerateDecelerate(float x);
    // Four parabolic hops on u = x * 1.1226: a rise to 1 near x = 0.315, then
    // returns to 1 from 0.7, 0.9 and 0.95; 1 gives about 1.00005.
    static float interpolateBounce(float x);

    // One shared generator, made on first use with the engine's default
    // seed (from the clock, unless the engine's runs are seeded).
    static engine::Random& random();

    // A new list of the elements in random order. Picks a random index of
    // what is left, moves that element to the result and removes it from the
    // input, so the input is left empty.
    template <class T>
    static std::vector<T> shuffle(std::vector<T>& list);
    // Shuffles a copy of the array; the array is unchanged.
    template <class T, std::size_t N>
    static std::vector<T> shuffle(const std::array<T, N>& array);
    template <class T, std::size_t N>
    static std::vector<T> shuffle(const T (&array)[N]);

    // "RRGGBB" or "RRGGBBAA" after every leading '#' is dropped, pairs in
    // hexadecimal of either case, each channel divided by 255 (alpha 1 when
    // absent). Any other length gives opaque magenta. Throws FormatError when
    // a pair is not hexadecimal.
    static engine::Color GetColorFromHex(std::string_view hex);
    // " > " and the object's name, then the same for each ancestor up to the
    // root: " > Head > Enemy > Board".
    static std::string GetFullPath(const engine::Transform& t);

private:
    // 8t^2: one hop of the bounce curve.
    static float bounce(float t);
    template <class T>
    static std::vector<T> shuffleCopy(const T* first, std::size_t count);
};

template <class T>
std::vector<T> Utils::shuffle(std::vector<T>& list) {
    std::vector<T> result;
    result.reserve(list.size());
    while (!list.empty()) {
        const auto index = static_cast<std::ptrdiff_t>(random().below(static_cast<int>(list.size())));
        result.push_back(std::move(list[static_cast<std::size_t>(index)]));
        list.erase(list.begin() + index);
    }
    return result;
}

template <class T>
std::vector<T> Utils::shuffleCopy(const T* first, std::size_t count) {
    std::vector<T> copy(first, first + count);
    return shuffle(copy);
}

template <class T, std::size_t N>
std::vector<T> Utils::shuffle(const std::array<T, N>& array) {
    return shuffleCopy(array.data(), N);
}

template <class T, std::size_t N>
std::vector<T> Utils::shuffle(const T (&array)[N]) {
    return shuffleCopy(&array[0], N);
}

}  // namespace orrery
