#include "engine/serial/content_dir.h"
#include <fstream>
#include <iterator>
#include <set>

namespace engine::serial {

namespace fs = std::filesystem;

bool ContentDir::exists(const std::string& name) const {
    if (memory_.count(name)) return true;
    std::error_code ec;
    return !root_.empty() && fs::is_regular_file(root_ / name, ec);
}

std::optional<std::string> ContentDir::read(const std::string& name) const {
    if (auto it = memory_.find(name); it != memory_.end()) return it->second;
    if (root_.empty()) return std::nullopt;
    std::ifstream in(root_ / name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ContentDir::list(const std::string& suffix) const {
    auto matches = [&](const std::string& name) {
        return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    std::set<std::string> names;
    for (const auto& [name, bytes] : memory_)
        if (matches(name)) names.insert(name);
    std::error_code ec;
    if (!root_.empty() && fs::is_directory(root_, ec)) {
        for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            std::string name = fs::relative(it->path(), root_, ec).generic_string();
            if (matches(name)) names.insert(name);
        }
    }
    return {names.begin(), names.end()};
}

}  // namespace engine::serial
