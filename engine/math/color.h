// RGBA colour with float channels in [0, 1].
#pragma once
#include <iosfwd>

namespace engine {

// Colour value that starts as opaque white and compares its channels exactly; nothing here clamps
// them, so callers keep to the range.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
};

std::ostream& operator<<(std::ostream& os, const Color& c);

}  // namespace engine
