/*
 * Reads typed values out of parsed JSON and collects each problem, with its path, in errors_
 * instead of stopping, so one load can report many. The getters for keyed values look their key up
 * through member() and then check type and range. An empty result means either an absent optional
 * key or a recorded error, so callers learn of failure from the errors, not from the result.
 */
#include "engine/json/json_reader.h"
#include <cmath>
#include "engine/json/json_path.h"

namespace engine {

void JsonReader::fail(const std::string& path, const std::string& expected, const std::string& found) {
    errors_.push_back({file_, path, "expected " + expected + ", found " + found});
}

// Returns false only when the value is not an object. Unknown keys are reported one by one, but
// the result stays true, so the caller can go on to read the known ones.
bool JsonReader::checkObject(const Json& value, const std::string& path, const std::string& what,
                             std::initializer_list<const char*> known) {
    if (!value.is_object()) {
        fail(path, what + " (a JSON object)", &value);
        return false;
    }
    for (const auto& [key, ignored] : value.items()) {
        bool isKnown = false;
        for (const char* k : known) isKnown |= key == k;
        if (isKnown) continue;
        std::string list;
        for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        errors_.push_back(
            {file_, jsonKey(path, key), "unknown key '" + key + "' in " + what + "; known keys: " + list});
    }
    return true;
}

// The pointer leads into `object` and lasts no longer than it. A key holding JSON null counts as
// present, so it fails the caller's type check even when it is optional.
const Json* JsonReader::member(const Json& object, const char* key, const std::string& path,
                               const std::string& expected, bool required) {
    auto it = object.find(key);
    if (it != object.end()) return &*it;
    if (required) fail(jsonKey(path, key), expected, nullptr);
    return nullptr;
}

std::optional<float> JsonReader::number(const Json& object, const char* key, const std::string& path,
                                        const std::string& expected, bool required,
                                        const std::function<bool(const Json&)>& valid) {
    const Json* v = member(object, key, path, expected, required);
    if (!v) return std::nullopt;
    // A number beyond float's range would read as infinity.
    if (v->is_number() && !std::isfinite(v->get<float>())) {
        fail(jsonKey(path, key), expected + " within float's range", v);
        return std::nullopt;
    }
    // `valid` is asked only about finite numbers. A refusal gives the same message as a wrong
    // type, so `expected` has to name the allowed range too.
    if (!v->is_number() || (valid && !valid(*v))) {
        fail(jsonKey(path, key), expected, v);
        return std::nullopt;
    }
    return v->get<float>();
}

std::optional<std::string> JsonReader::string(const Json& object, const char* key, const std::string& path,
                                              const std::string& expected, bool required) {
    const Json* v = member(object, key, path, expected, required);
    if (!v) return std::nullopt;
    // An empty string is refused like a wrong type, even for an optional key.
    if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
        fail(jsonKey(path, key), expected, v);
        return std::nullopt;
    }
    return v->get<std::string>();
}

std::optional<bool> JsonReader::boolean(const Json& object, const char* key, const std::string& path, bool required) {
    const Json* v = member(object, key, path, "true or false", required);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) {
        fail(jsonKey(path, key), "true or false", v);
        return std::nullopt;
    }
    return v->get<bool>();
}

// Takes the array itself, not an object and a key. One bad element rejects the whole: [1, "a", 3]
// gives a single error at `path`, not at its element 1.
std::optional<Vec3> JsonReader::vec3(const Json& value, const std::string& path) {
    bool ok = value.is_array() && value.size() == 3;
    // Starting from `ok` keeps the indexing within an array known to have three elements.
    for (size_t i = 0; ok && i < 3; ++i) ok = value[i].is_number() && std::isfinite(value[i].get<float>());
    if (!ok) {
        fail(path, "an array of three numbers [x, y, z]", &value);
        return std::nullopt;
    }
    return Vec3{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

}  // namespace engine
