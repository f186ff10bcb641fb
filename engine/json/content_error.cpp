/*
 * Formats content errors as text and merges error lists without repeats.
 */
#include "engine/json/content_error.h"
#include <algorithm>

namespace engine {

std::string ContentError::toString() const {
    std::string out = file;
    if (!jsonPath.empty()) out += ": " + jsonPath;
    return out + ": " + message;
}

void appendUnique(ContentErrors& to, const ContentErrors& more) {
    for (const auto& e : more) {
        bool seen = std::any_of(to.begin(), to.end(), [&](const ContentError& t) {
            // All three fields must match to count as a repeat. Since `to` grows during the loop,
            // repeats inside `more` are dropped too.
            return t.file == e.file && t.jsonPath == e.jsonPath && t.message == e.message;
        });
        if (!seen) to.push_back(e);
    }
}

std::string toString(const ContentErrors& errors) {
    std::string out;
    // Each line ends in a newline, the last included; no errors give an empty string.
    for (const auto& e : errors) out += e.toString() + "\n";
    return out;
}

}  // namespace engine
