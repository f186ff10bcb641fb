#include "engine/serial/content_path.h"
#include <cctype>

namespace engine::serial {

std::string contentPathProblem(const std::string& path) {
    if (path.empty()) return "the path is empty";
    if (path.front() == '/') return "absolute paths are not allowed";
    if (path.find('\\') != std::string::npos) return "use '/' between folders, not '\\'";
    if (path.find(':') != std::string::npos) return "':' is not allowed in a content path";
    if (path.find('\0') != std::string::npos) return "the path contains a NUL character";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string segment = path.substr(start, end - start);
        if (segment == "..") return "'..' is not allowed: paths stay inside the content directory";
        if (segment.empty() || segment == ".") return "empty or '.' folder names are not allowed";
        start = end + 1;
    }
    return {};
}

std::string fileStem(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

namespace {
bool plainWord(const std::string& key) {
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
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return base + quoted + "\"]";
}

std::string jsonIndex(const std::string& base, size_t index) { return base + "[" + std::to_string(index) + "]"; }

}  // namespace engine::serial
