#include "engine/json/json_text.h"
#include <algorithm>
#include <vector>
#include "engine/json/json_path.h"

namespace engine {

namespace {

// nlohmann's message starts with its own tag ("[json.exception...] ") and,
// for syntax errors, a position we give ourselves; keep the reason.
std::string reason(const std::string& what) {
    size_t tag = what.find("] ");
    std::string text = tag == std::string::npos ? what : what.substr(tag + 2);
    size_t colon = text.find(": ");
    return text.starts_with("parse error") && colon != std::string::npos ? text.substr(colon + 2) : text;
}

// Thrown from the parser's callback at the first array or object past the
// depth limit, so that nothing deeper is ever built.
struct TooDeep {
    std::string jsonPath;
};

// Follows the parser's events to know the JSON path of the value being read.
class DepthGuard {
public:
    bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::key: open_.back().key = parsed.get_ref<const std::string&>(); break;
            case Json::parse_event_t::value: done(); break;
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                if (depth >= MAX_JSON_DEPTH) throw TooDeep{path()};
                open_.push_back({event == Json::parse_event_t::array_start, 0, {}});
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                open_.pop_back();
                done();
                break;
        }
        return true;
    }

private:
    struct Open {
        bool array;
        size_t index;     // of the element being read, in an array
        std::string key;  // of the value being read, in an object
    };
    // A value of the innermost array or object is complete.
    void done() {
        if (!open_.empty() && open_.back().array) ++open_.back().index;
    }
    std::string path() const {
        std::string out;
        for (const Open& o : open_) out = o.array ? jsonIndex(out, o.index) : jsonKey(out, o.key);
        return out;
    }
    std::vector<Open> open_;
};

}  // namespace

std::optional<Json> parseJson(const std::string& text, const std::string& file, ContentErrors& errors) {
    try {
        return Json::parse(text, DepthGuard());
    } catch (const TooDeep& e) {
        errors.push_back(
            {file, e.jsonPath,
             "arrays and objects are nested more than " + std::to_string(MAX_JSON_DEPTH) + " levels deep"});
        return std::nullopt;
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
        errors.push_back({file, "",
                          "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                              ": " + reason(e.what())});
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

}  // namespace engine
