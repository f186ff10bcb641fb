// Makes a change to the data folder's entries (a file renamed over another)
// last: on disk, the folder is synced; in the browser, whose folder lives in
// memory, the page is asked to copy the folder's new state to IndexedDB (in
// one transaction, so a reload finds the old or the new files). Empty on
// success, else what went wrong ("fsync /data: Input/output error").
#pragma once
#include <filesystem>
#include <string>

namespace engine {

std::string syncDataFolder(const std::filesystem::path& dir);

}  // namespace engine
