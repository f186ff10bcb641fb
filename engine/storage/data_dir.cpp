/*
 * Picks the folder from the caller's path or the environment, creates it and confirms it, handing
 * the path out only when all of that worked.
 */
#include "engine/storage/data_dir.h"
#include <cstdlib>
#include <optional>

namespace engine {

namespace {

std::optional<std::filesystem::path> defaultDataDir(const std::string& folder) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over in favour of HOME; it would otherwise depend on the
    // working directory.
    if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / folder;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / folder;
    return std::nullopt;
}

}  // namespace

std::string userDataDir(const std::filesystem::path& explicitDir, const std::string& folder,
                        std::filesystem::path& dir) {
    std::optional<std::filesystem::path> found = explicitDir.empty() ? defaultDataDir(folder) : explicitDir;
    if (!found) return "no data folder: neither XDG_DATA_HOME nor HOME is set";
    std::error_code ec;
    std::filesystem::create_directories(*found, ec);
    // Creation may have had nothing to do, so what stands at the path is checked to be a
    // directory.
    if (!ec && !std::filesystem::is_directory(*found, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) return "cannot make the data folder " + found->string() + ": " + ec.message();
    dir = *found;
    return {};
}

}  // namespace engine
