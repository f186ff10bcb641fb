#include "engine/storage/file_io.h"
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/backend/data_folder_sync.h"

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

// Opens `file` without waiting (a FIFO or a device would block an ordinary
// open) and keeps it open only when it is a regular file; answers -1 with
// `problem` set otherwise.
int openRegular(const std::filesystem::path& file, int flags, std::string& problem) {
    int fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = failure("open", file);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        problem = failure("fstat", file);
    } else if (!S_ISREG(info.st_mode)) {
        problem = file.string() + " is not a regular file";
    } else if (::fcntl(fd, F_SETFL, flags & O_APPEND) != 0) {
        problem = failure("fcntl", file);
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

// Whether the file of `size` bytes ends in the middle of a line.
std::string endsMidLine(int fd, off_t size, bool& midLine, const std::filesystem::path& path) {
    midLine = false;
    if (size == 0) return {};
    char last = 0;
    ssize_t n;
    do {
        n = ::pread(fd, &last, 1, size - 1);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return failure("read", path);
    midLine = n == 1 && last != '\n';
    return {};
}

}  // namespace

std::string readFile(const std::filesystem::path& file, std::string& bytes) {
    bytes.clear();
    std::string problem;
    int fd = openRegular(file, O_RDONLY, problem);
    if (fd < 0) return problem;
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

std::string replaceFileDurably(const std::filesystem::path& file, std::string_view bytes,
                               const std::function<std::string()>& beforeRename) {
    std::filesystem::path temporary;
    int fd = createTemporary(file, temporary);
    if (fd < 0) return failure("open", temporary);
    std::string error = writeAll(fd, bytes, temporary);
    if (error.empty() && ::fsync(fd) != 0) error = failure("fsync", temporary);
    std::string closeError = closeChecked(fd, temporary);
    if (error.empty()) error = closeError;
    if (error.empty() && beforeRename) error = beforeRename();
    if (error.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) error = failure("rename", temporary);
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return error;
    }
    return syncDataFolder(folderOf(file));
}

void removeLeftoverTemporaries(const std::filesystem::path& file) {
    const std::string prefix = temporaryPrefix(file);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folderOf(file), ec))
        if (entry.path().filename().string().starts_with(prefix)) std::filesystem::remove(entry.path(), ec);
}

std::string appendLines(const std::filesystem::path& file, std::string_view lines) {
    std::string error;
    int fd = openRegular(file, O_RDWR | O_CREAT | O_APPEND, error);
    if (fd < 0) return error;
    struct stat info {};
    bool midLine = false;
    if (::fstat(fd, &info) != 0) error = failure("fstat", file);
    if (error.empty()) error = endsMidLine(fd, info.st_size, midLine, file);
    if (error.empty()) {
        error = writeAll(fd, midLine ? "\n" + std::string(lines) : std::string(lines), file);
        // What got out of a write that failed part-way is cut off again.
        if (!error.empty() && ::ftruncate(fd, info.st_size) != 0)
            error += std::string(" (and truncate: ") + std::strerror(errno) + ")";
    }
    std::string closeError = closeChecked(fd, file);
    return error.empty() ? closeError : error;
}

}  // namespace engine
