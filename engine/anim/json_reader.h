// Reads values out of a JSON document, recording an error with the JSON
// path for each value that is missing or of the wrong kind, so one pass
// reports every problem of a file.
#pragma once
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <nlohmann/json.hpp>
#include "engine/anim/controller_error.h"
#include "engine/math/vec.h"

namespace engine {

using Json = nlohmann::json;

// What a value is, for "found ..." messages: a string "fast", the number 3.5, an array.
std::string describeJson(const Json& value);

// The path of a member: "clips.Walking" under "clips", "clips" at the top.
inline std::string jsonChild(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

class JsonReader {
public:
    JsonReader(std::string file, ControllerErrors& errors) : file_(std::move(file)), errors_(errors) {}

    void fail(const std::string& path, const std::string& expected, const std::string& found);
    void fail(const std::string& path, const std::string& expected, const Json* found) {
        fail(path, expected, found ? describeJson(*found) : "nothing");
    }

    // True when `value` is an object whose keys are all in `known`.
    bool checkObject(const Json& value, const std::string& path, const std::string& expected,
                     std::initializer_list<const char*> known);

    // The member, or null (with an error when required) when it is missing.
    const Json* member(const Json& object, const char* key, const std::string& path, const std::string& expected,
                       bool required);
    // A number that passes `valid`; nothing when missing or wrong.
    std::optional<float> number(const Json& object, const char* key, const std::string& path,
                                const std::string& expected, bool required,
                                const std::function<bool(const Json&)>& valid = {});
    std::optional<std::string> string(const Json& object, const char* key, const std::string& path,
                                      const std::string& expected, bool required);
    std::optional<bool> boolean(const Json& object, const char* key, const std::string& path, bool required);
    // An array of three numbers.
    std::optional<Vec3> vec3(const Json& value, const std::string& path);

private:
    std::string file_;
    ControllerErrors& errors_;
};

}  // namespace engine
