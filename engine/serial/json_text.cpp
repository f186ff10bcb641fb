/*
 * Parses content text with nlohmann's JSON library and words JSON values for messages. parseJson
 * turns the library's exceptions into entries in the error list and returns nullopt. describe
 * supplies the second half of messages such as "expected a string, found null".
 */
#include "engine/serial/json_text.h"
#include <algorithm>

namespace engine::serial {

namespace {

// nlohmann's message starts with its own tag ("[json.exception...] ") and,
// for syntax errors, a position we give ourselves; keep the reason.
std::string reason(const std::string& what) {
    size_t tag = what.find("] ");
    std::string text = tag == std::string::npos ? what : what.substr(tag + 2);
    size_t colon = text.find(": ");
    // Only syntax errors lose the part up to the first ": "; in other messages a colon may belong
    // to the reason.
    return text.starts_with("parse error") && colon != std::string::npos ? text.substr(colon + 2) : text;
}

}  // namespace

std::optional<Json> parseJson(const std::string& text, const std::string& file, ContentErrors& errors) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        size_t end = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        errors.push_back({file, "", "malformed JSON at line " + std::to_string(line) + ", column " +
                                        std::to_string(column) + ": " + reason(e.what())});
        return std::nullopt;
    } catch (const Json::exception& e) {
        // Number overflow ("1e999") comes without a position.
        errors.push_back({file, "", "malformed JSON: " + reason(e.what())});
        return std::nullopt;
    }
}

std::string describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::string: {
            std::string s = value.get<std::string>();
            if (s.size() > 40) s = s.substr(0, 40) + "...";
            // The cut after 40 bytes can split a UTF-8 character, and dump() would throw on that
            // by default; the replace handler puts in a substitute character.
            return "a string " + Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "the number " + value.dump();
        case Json::value_t::array: return "an array of " + std::to_string(value.size());
        case Json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

}  // namespace engine::serial
