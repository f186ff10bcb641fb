// Reads values out of a JSON document, recording an error with the JSON
// path for each value that is missing or of the wrong kind, so one pass
// reports every problem of a file.
#pragma once
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include "engine/json/content_error.h"
#include "engine/json/json_text.h"
#include "engine/math/vec.h"

namespace engine {

class JsonReader {
public:
    JsonReader(std::string file, ContentErrors& errors) : file_(std::move(file)), errors_(errors) {}

    void fail(const std::string& path, const std::string& expected, const std::string& found);
    void fail(const std::string& path, const std::string& expected, const Json* found) {
        fail(path, expected, found ? describe(*found) : "nothing");
    }

    // True when `value` is an object; each key not in `known` is reported
    // at its own path. `what` names the object in messages ("a component").
    bool checkObject(const Json& value, const std::string& path, const std::string& what,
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
    ContentErrors& errors_;
};

}  // namespace engine
