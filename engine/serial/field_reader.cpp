/*
 * Holds the parts of FieldReader that do not depend on the field's type: looking up keys,
 * reporting leftovers and mismatches, and reading number arrays. Lookups record each name asked
 * for, and finish compares the object's keys with that record.
 */
#include "engine/serial/field_reader.h"
#include <algorithm>

namespace engine::serial {

// For Left, Center, Right this gives "one of Left, Center, Right (or its number 0-2)". The list
// must not be empty, or the last number would wrap around.
std::string detail::enumChoices(std::span<const char* const> names) {
    std::string out = "one of ";
    for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + std::string(names[i]);
    return out + " (or its number 0-" + std::to_string(names.size() - 1) + ")";
}

const Json* FieldReader::find(const char* name) {
    // Recorded before the lookup, so optional fields left out of the file still appear among the
    // known fields in messages.
    names_.emplace_back(name);
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
}

// Call it after all fields have been read; a key not asked for by then is reported as unknown.
void FieldReader::finish() const {
    for (const auto& [key, value] : object_.items()) {
        if (std::find(names_.begin(), names_.end(), key) != names_.end()) continue;
        std::string known;
        for (const auto& n : names_) known += (known.empty() ? "" : ", ") + n;
        context_.error(jsonKey(path_, key), "unknown field '" + key + "' of " + owner_ +
                                                (known.empty() ? " (it has no fields)" : "; known fields: " + known));
    }
}

void FieldReader::expected(const Json& v, const std::string& path, const std::string& what) const {
    context_.error(path, "expected " + what + ", found " + describe(v));
}

bool FieldReader::readFloats(const Json& v, float* out, size_t minimum, size_t count, const std::string& path) const {
    std::string what = minimum == count
                           ? "an array of " + std::to_string(count) + " numbers"
                           : "an array of " + std::to_string(minimum) + " to " + std::to_string(count) + " numbers";
    if (!v.is_array() || v.size() < minimum || v.size() > count) {
        expected(v, path, what);
        return false;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        // Tested after narrowing to float: 1e39 is a finite double but too large for a float, so
        // it is refused.
        if (!v[i].is_number() || !std::isfinite(static_cast<float>(v[i].get<double>()))) {
            expected(v[i], jsonIndex(path, i), "a number");
            return false;
        }
        // Elements before a bad one are already written when the read fails, so callers pass a
        // scratch array and copy it on success. Entries past v.size() keep what the caller put
        // there.
        out[i] = static_cast<float>(v[i].get<double>());
    }
    return true;
}

}  // namespace engine::serial
