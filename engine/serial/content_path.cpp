/*
 * Checks the text of a content path without touching the disk, and cuts a bare file name out of a
 * path. The first rule broken decides the message; an empty result means none was.
 */
#include "engine/serial/content_path.h"

namespace engine::serial {

std::string contentPathProblem(const std::string& path) {
    if (path.empty()) return "the path is empty";
    if (path.front() == '/') return "absolute paths are not allowed";
    if (path.find('\\') != std::string::npos) return "use '/' between folders, not '\\'";
    if (path.find(':') != std::string::npos) return "':' is not allowed in a content path";
    if (path.find('\0') != std::string::npos) return "the path contains a NUL character";
    size_t start = 0;
    // The bound includes path.size() so that a trailing slash is caught: for "a/" the second round
    // starts at 2, the length, and finds an empty segment.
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
    // Folders go first, so a dot in a folder name does not cut the result: "v1.2/ball" gives
    // "ball".
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace engine::serial
