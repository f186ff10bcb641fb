/*
 * Turns hexadecimal text into a colour. The length is checked before a pair is read, then channel
 * converts each pair, and bad text ends in refuse, which throws with the whole original text
 * quoted.
 */
#include "src/timing/hex_color.h"
#include <cstddef>
#include <string>

namespace orrery::Utils {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

[[noreturn]] void refuse(std::string_view text, const std::string& why) {
    throw FormatError("\"" + std::string(text) + "\" is not a colour: " + why);
}

// Needs at + 1 to lie inside digits, which the length check in GetColorFromHex ensures. "80" gives
// 8 * 16 + 0 = 128, so about 0.502; text serves only the error message.
float channel(std::string_view text, std::string_view digits, std::size_t at) {
    const int high = hexDigit(digits[at]);
    const int low = hexDigit(digits[at + 1]);
    if (high < 0 || low < 0) refuse(text, "\"" + std::string(digits.substr(at, 2)) + "\" is not a hexadecimal number");
    return static_cast<float>(high * 16 + low) / 255.0f;
}

}  // namespace

engine::Color GetColorFromHex(std::string_view hex) {
    std::string_view digits = hex;
    while (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
    if (digits.size() != 6 && digits.size() != 8)
        refuse(hex, "expected RRGGBB or RRGGBBAA in hexadecimal after any leading '#', found " +
                        std::to_string(digits.size()) + " characters");
    engine::Color c;
    c.r = channel(hex, digits, 0);
    c.g = channel(hex, digits, 2);
    c.b = channel(hex, digits, 4);
    c.a = digits.size() == 8 ? channel(hex, digits, 6) : 1.0f;
    return c;
}

}  // namespace orrery::Utils
