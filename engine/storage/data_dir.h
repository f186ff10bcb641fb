// The folder where the game keeps what it saves on this device.
#pragma once
#include <filesystem>
#include <optional>

namespace engine {

// `explicitDir` when given, otherwise $XDG_DATA_HOME/popshot (when that is an
// absolute path) or ~/.local/share/popshot; created if missing. Without one
// (no HOME, or the folder cannot be made) it logs a warning and answers
// nothing, and the game runs without saving.
std::optional<std::filesystem::path> userDataDir(const std::filesystem::path& explicitDir = {});

}  // namespace engine
