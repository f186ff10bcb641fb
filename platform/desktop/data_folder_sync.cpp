#include "platform/backend/data_folder_sync.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

// Call straight after the failed call, while errno is still its.
std::string failure(const char* step, const std::filesystem::path& path) {
    const char* reason = std::strerror(errno);
    return std::string(step) + " " + path.string() + ": " + reason;
}

}  // namespace

std::string syncDataFolder(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failure("open", dir);
    std::string error = ::fsync(fd) == 0 ? std::string() : failure("fsync", dir);
    ::close(fd);
    return error;
}

}  // namespace engine
