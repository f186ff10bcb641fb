#include "engine/storage/file_io.h"
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

// Call straight after the failed call, while errno is still its.
std::string failure(const char* step, const std::filesystem::path& path) {
    const char* reason = std::strerror(errno);
    return std::string(step) + " " + path.string() + ": " + reason;
}

// Empty on success; retries short and interrupted writes.
std::string writeAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return failure("write", path);
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return {};
}

std::string closeChecked(int fd, const std::filesystem::path& path) {
    return ::close(fd) == 0 ? std::string() : failure("close", path);
}

std::string temporaryPrefix(const std::filesystem::path& file) { return file.filename().string() + ".tmp-"; }

std::filesystem::path folderOf(const std::filesystem::path& file) {
    std::filesystem::path dir = file.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

// Creates a temporary file beside `file` under a name no other writer uses
// (this process's id and a count of its replacements), so that two games
// saving at once never write into, or rename, each other's file. A name left
// by a killed process of the same id is skipped.
int createTemporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
    static std::atomic<unsigned> made{0};
    for (;;) {
        temporary = file;
        temporary.replace_filename(temporaryPrefix(file) + std::to_string(::getpid()) + "-" + std::to_string(made++));
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
}

#ifdef __EMSCRIPTEN__
// In the browser the folder lives in memory and the page keeps a copy in
// IndexedDB: syncing it asks the page to store the folder's new state there
// (in one transaction, so a reload finds the old or the new files).
std::string syncDirectory(const std::filesystem::path&) {
    EM_ASM({
        if (Module.persistFiles) Module.persistFiles();
    });
    return {};
}
#else
std::string syncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failure("open", dir);
    std::string error = ::fsync(fd) == 0 ? std::string() : failure("fsync", dir);
    ::close(fd);
    return error;
}
#endif

}  // namespace

std::string readFile(const std::filesystem::path& file, std::string& bytes) {
    bytes.clear();
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failure("open", file);
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string error = failure("read", file);
            ::close(fd);
            return error;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return {};
}

std::string replaceFileDurably(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::path temporary;
    int fd = createTemporary(file, temporary);
    if (fd < 0) return failure("open", temporary);
    std::string error = writeAll(fd, bytes, temporary);
    if (error.empty() && ::fsync(fd) != 0) error = failure("fsync", temporary);
    std::string closeError = closeChecked(fd, temporary);
    if (error.empty()) error = closeError;
    if (error.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) error = failure("rename", temporary);
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return error;
    }
    return syncDirectory(folderOf(file));
}

void removeLeftoverTemporaries(const std::filesystem::path& file) {
    const std::string prefix = temporaryPrefix(file);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folderOf(file), ec))
        if (entry.path().filename().string().starts_with(prefix)) std::filesystem::remove(entry.path(), ec);
}

std::string appendToFile(const std::filesystem::path& file, std::string_view bytes) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return failure("open", file);
    std::string error = writeAll(fd, bytes, file);
    std::string closeError = closeChecked(fd, file);
    return error.empty() ? closeError : error;
}

}  // namespace engine
