/*
 * Finds, reads and lists content files from two sources, memory first and then the root folder. A
 * read passes through the checks in order: memory, an empty root, the real location, the size on
 * disk, then the bytes themselves. A failure adds an error under the content name and returns
 * nothing. Listing merges both sources into one sorted set of names.
 */
#include "engine/serial/content_dir.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

namespace engine::serial {

namespace fs = std::filesystem;

bool ContentDir::exists(const std::string& name) const {
    if (memory_.contains(name)) return true;
    // The error code overload reports a failed lookup as false instead of throwing.
    std::error_code ec;
    return !root_.empty() && fs::is_regular_file(root_ / name, ec);
}

namespace {

// Where `path` really is, when it exists.
std::optional<fs::path> resolved(const fs::path& path) {
    std::error_code ec;
    fs::path real = fs::canonical(path, ec);
    if (ec) return std::nullopt;
    return real;
}

bool within(const fs::path& folder, const fs::path& path) {
    // Compares whole path segments, so "/data/content2" is not within "/data/content", as a plain
    // text prefix would have it.
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

std::optional<std::string> readAll(const fs::path& path, std::string& problem) {
    errno = 0;
    // The deleter closes the file on each way out, the early returns included.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[1 << 16];
    // A file that grew after its size was checked is cut off just past the limit.
    while (size_t n = std::fread(buffer, 1, sizeof buffer, file.get())) {
        bytes.append(buffer, n);
        // At most one 64 KB buffer past the limit is held; the caller then refuses the result by
        // its size.
        if (bytes.size() > ContentDir::MAX_FILE_BYTES) break;
    }
    if (std::ferror(file.get())) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    return bytes;
}

std::string tooLarge(uintmax_t bytes) {
    auto megabytes = [](uintmax_t n) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(n) / (1 << 20));
        return std::string(text);
    };
    // For 9437184 bytes this reads "is 9.0 MB; a content file may hold at most 8.0 MB".
    return "is " + megabytes(bytes) + "; a content file may hold at most " + megabytes(ContentDir::MAX_FILE_BYTES);
}

}  // namespace

std::optional<std::string> ContentDir::read(const std::string& name, ContentErrors& errors) const {
    if (auto it = memory_.find(name); it != memory_.end()) {
        if (it->second.size() <= MAX_FILE_BYTES) return it->second;
        errors.push_back({name, "", tooLarge(it->second.size())});
        return std::nullopt;
    }
    if (root_.empty()) {
        errors.push_back({name, "", "cannot be read: " + std::string(std::strerror(ENOENT))});
        return std::nullopt;
    }
    fs::path path = root_ / name;
    auto real = resolved(path);
    auto folder = resolved(root_);
    // A missing file has no real path, so it passes this test and gets the system's reason when
    // opening fails.
    if (real && folder && !within(*folder, *real)) {
        errors.push_back(
            {name, "",
             "leads outside the content folder, to " + real->string() + "; content files must lie inside it"});
        return std::nullopt;
    }
    std::error_code ec;
    // A size that cannot be had is no error yet: opening the file gives the reason.
    if (uintmax_t size = fs::file_size(path, ec); !ec && size > MAX_FILE_BYTES) {
        errors.push_back({name, "", tooLarge(size)});
        return std::nullopt;
    }
    std::string problem;
    auto bytes = readAll(path, problem);
    if (!bytes) errors.push_back({name, "", "cannot be read: " + problem});
    if (bytes && bytes->size() > MAX_FILE_BYTES) {
        errors.push_back({name, "", tooLarge(bytes->size())});
        return std::nullopt;
    }
    return bytes;
}

std::vector<std::string> ContentDir::list(const std::string& suffix) const {
    auto matches = [&](const std::string& name) {
        // The length test comes first because the subtraction would wrap round for a name shorter
        // than the suffix.
        return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    // A name held both in memory and on disk is listed once.
    std::set<std::string> names;
    for (const auto& [name, bytes] : memory_)
        if (matches(name)) names.insert(name);
    std::error_code ec;
    if (!root_.empty() && fs::is_directory(root_, ec)) {
        // An error while opening or advancing ends the walk; the names found so far are still
        // returned.
        for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            // The name as written in the folder: a link keeps its own name.
            std::string name = it->path().lexically_relative(root_).generic_string();
            if (matches(name)) names.insert(name);
        }
    }
    return {names.begin(), names.end()};
}

}  // namespace engine::serial
