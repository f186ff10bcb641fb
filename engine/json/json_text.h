#include "engine/json/content_error.h"
// JSON parsing with messages a level designer can act on.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

using Json = nlohmann::json;

// Deeper nesting is surely a mistake, and copying or destroying such a
// value would exhaust the stack.
constexpr int MAX_JSON_DEPTH = 256;

// The parsed document, or nothing with one error: malformed JSON with line
// and column, or nesting past MAX_JSON_DEPTH with the JSON path where it starts
// (found while parsing, so the deep value is never built).
std::optional<Json> parseJson(const std::string& text, const std::string& file, ContentErrors& errors);

// What a value is, for "found ..." messages: a string "fast", the number 3.5, an array.
std::string describe(const Json& value);

}  // namespace engine
