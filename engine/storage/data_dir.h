// The folder where the game keeps what it saves on this device.
#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Sets `dir` to `explicitDir` when given, otherwise to $XDG_DATA_HOME/<folder>
// (when that is an absolute path) or ~/.local/share/<folder>, and creates it
// if missing. Answers with an empty string, or with why there is no folder
// ("cannot make the data folder /x/game: Permission denied").
std::string userDataDir(const std::filesystem::path& explicitDir, const std::string& folder,
                        std::filesystem::path& dir);

}  // namespace engine
