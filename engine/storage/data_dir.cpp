#include "engine/storage/data_dir.h"
#include <cstdlib>
#include <string>
#include "engine/core/log.h"

namespace engine {

namespace {

std::optional<std::filesystem::path> defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "popshot";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "popshot";
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> userDataDir(const std::filesystem::path& explicitDir) {
    std::optional<std::filesystem::path> dir = explicitDir.empty() ? defaultDataDir() : explicitDir;
    if (!dir) {
        Log::warning("No user data directory: neither XDG_DATA_HOME nor HOME is set; nothing will be saved");
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(*dir, ec);
    if (!ec && !std::filesystem::is_directory(*dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        Log::warning("Cannot make the user data directory " + dir->string() + ": " + ec.message() +
                     "; nothing will be saved");
        return std::nullopt;
    }
    return dir;
}

}  // namespace engine
