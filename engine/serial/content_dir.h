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
    // Files held in memory only.
    ContentDir() = default;
    explicit ContentDir(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    // Holds `bytes` as file `name`, in front of any file on disk of that name.
    void addFile(const std::string& name, std::string bytes) { memory_[name] = std::move(bytes); }

    bool exists(const std::string& name) const;
    // The bytes of file `name`, or nothing after reporting against the file
    // why it cannot be read: the system's reason ("Permission denied"), or
    // that it leads outside the folder (through a link), which content may
    // not do.
    std::optional<std::string> read(const std::string& name, ContentErrors& errors) const;
    // Every file whose name ends with `suffix`, sorted by name.
    std::vector<std::string> list(const std::string& suffix) const;

private:
    std::filesystem::path root_;
    std::map<std::string, std::string> memory_;
};

}  // namespace engine::serial
