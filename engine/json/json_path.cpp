/*
 * Builds the paths that name a JSON value in errors, one key or index at a time.
 */
#include "engine/json/json_path.h"
#include <cctype>

namespace engine {

namespace {
bool plainWord(const std::string& key) {
    // The cast matters: passing a negative char to the cctype functions is undefined.
    if (key.empty() || std::isdigit(static_cast<unsigned char>(key[0]))) return false;
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}
}  // namespace

std::string jsonKey(const std::string& base, const std::string& key) {
    if (plainWord(key)) return base.empty() ? key : base + "." + key;
    std::string quoted = "[\"";
    for (char c : key) {
        // Escaped so the quoted key stays unambiguous: a"b becomes ["a\"b"].
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return base + quoted + "\"]";
}

std::string jsonIndex(const std::string& base, size_t index) { return base + "[" + std::to_string(index) + "]"; }

}  // namespace engine
