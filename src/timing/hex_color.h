// Colours written as hexadecimal text.
#pragma once
#include <stdexcept>
#include <string_view>
#include "engine/math/color.h"

namespace orrery {

// Text that does not hold the value it should; the message quotes the text
// and says what is wrong with it.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace orrery

namespace orrery::Utils {

// "RRGGBB" or "RRGGBBAA" after every leading '#' is dropped, pairs in
// hexadecimal of either case, each channel divided by 255 (alpha 1 when
// absent). Throws FormatError for any other text.
engine::Color GetColorFromHex(std::string_view hex);

}  // namespace orrery::Utils
