/*
 * Maps progress from 0 to 1 onto easing curves, parses hexadecimal colours and builds the path of
 * a scene object for display. The curves do not clamp their input or result, so callers that need
 * a strict range must limit it themselves. Apart from the shared generator, the functions keep no
 * state between calls.
 */
#include "src/timing/utils.h"
#include <cmath>
#include "engine/core/game_object.h"

namespace orrery {

float Utils::interpolateAccelerate(float x) { return x * x; }

float Utils::interpolateDecelerate(float x) { return 1.0f - (1.0f - x) * (1.0f - x); }

float Utils::interpolateEaseIn(float x) { return std::sin(x * PI * 0.5f); }

float Utils::interpolateEaseOut(float x) { return 1.0f - std::cos(x * PI * 0.5f); }

// Rises to 1 at the middle and returns: 0.25 and 0.75 both give 0.5.
float Utils::interpolatePingPong(float x) { return x < 0.5f ? 2.0f * x : 2.0f - 2.0f * x; }

float Utils::interpolateAccelerateDecelerate(float x) { return std::cos((x + 1.0f) * PI) * 0.5f + 0.5f; }

float Utils::bounce(float t) { return t * t * 8.0f; }

float Utils::interpolateBounce(float x) {
    // The scale lets the last hop finish close to 1. For x = 0.5, u is 0.5613, which falls in the
    // second hop and gives about 0.7016.
    const float u = x * 1.1226f;
    if (u < 0.3535f) return bounce(u);
    if (u < 0.7408f) return bounce(u - 0.54719f) + 0.7f;
    // This one comparison is made in double precision: u equal to the float
    // nearest 0.9644 (just below it) still takes the third hop.
    if (static_cast<double>(u) < 0.9644) return bounce(u - 0.8526f) + 0.9f;
    return bounce(u - 1.0435f) + 0.95f;
}

engine::Random& Utils::random() {
    static engine::Random generator;
    return generator;
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller must make sure that at + 1 is inside the text. "80" gives 128 / 255, about 0.502.
float channel(std::string_view hex, std::size_t at) {
    const int high = hexDigit(hex[at]);
    const int low = hexDigit(hex[at + 1]);
    if (high < 0 || low < 0)
        throw FormatError("\"" + std::string(hex.substr(at, 2)) + "\" is not a hexadecimal number");
    return static_cast<float>(high * 16 + low) / 255.0f;
}

}  // namespace

engine::Color Utils::GetColorFromHex(std::string_view hex) {
    while (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    // A wrong length gives magenta, whereas a wrong digit in a text of the right length throws
    // from channel().
    if (hex.size() != 6 && hex.size() != 8) return engine::Color::magenta();
    engine::Color c;
    c.r = channel(hex, 0);
    c.g = channel(hex, 2);
    c.b = channel(hex, 4);
    c.a = hex.size() == 8 ? channel(hex, 6) : 1.0f;
    return c;
}

std::string Utils::GetFullPath(const engine::Transform& t) {
    std::string path;
    // Walks up to the root, so the object's own name comes first and the path opens with a
    // separator: A under B gives " > A > B".
    for (const engine::Transform* at = &t; at; at = at->parent()) path += " > " + at->gameObject().name();
    return path;
}

}  // namespace orrery
