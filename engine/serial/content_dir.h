#include "engine/json/content_error.h"
// Where content files come from: a folder on disk, plus files held in memory
// (tests and the fuzzer use those). Names are relative, with extension:
// "materials/Red.json".
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::serial {

class ContentDir {
public:
    // The largest content file read: over a hundred times the largest
    // shipped file (60 KB), and small enough that reading and parsing it
    // stays well under a second.
    static constexpr size_t MAX_FILE_BYTES = size_t{8} << 20;

    // Files held in memory only.
    ContentDir() = default;
    explicit ContentDir(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    // Holds `bytes` as file `name`, in front of any file on disk of that name.
    void addFile(const std::string& name, std::string bytes) { memory_[name] = std::move(bytes); }

    bool exists(const std::string& name) const;
    // The bytes of file `name`, or nothing after reporting against the file
    // why it cannot be read: the system's reason ("Permission denied"), that
    // it leads outside the folder (through a link), which content may not
    // do, or that it is larger than MAX_FILE_BYTES (checked before a byte is
    // read).
    std::optional<std::string> read(const std::string& name, ContentErrors& errors) const;
    // Every file whose name ends with `suffix`, sorted by name.
    std::vector<std::string> list(const std::string& suffix) const;

private:
    std::filesystem::path root_;
    std::map<std::string, std::string> memory_;
};

}  // namespace engine::serial
