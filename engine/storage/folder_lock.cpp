/*
 * Takes the lock once, in the constructor, and leaves the outcome in `fd_`, `inUse_` or
 * `problem_`. Afterwards lostBecause() compares the open file with the one now under its name, and
 * stillOurs() adds a warning and remembers the loss.
 */
#include "engine/storage/folder_lock.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include "engine/core/log.h"

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& dir) : file_(dir / FILE_NAME) {
    const std::filesystem::path& file = file_;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem_ = "open " + file.string() + ": " + std::strerror(errno);
        return;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        fd_ = fd;
        return;
    }
    // Both branches read errno before close(), which may change it.
    if (errno == EWOULDBLOCK)
        inUse_ = true;
    else
        problem_ = "lock " + file.string() + ": " + std::strerror(errno);
    ::close(fd);
}

// Reads only members that stay unchanged after construction, and leaves `lost_` alone, so other
// threads can call it.
std::string FolderLock::lostBecause() const {
    if (fd_ < 0) return "the data folder is not locked";
    struct stat locked {};
    struct stat named {};
    // Inode numbers are unique only within a device, so both must match. A failed stat counts as
    // lost too.
    if (::fstat(fd_, &locked) == 0 && ::stat(file_.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
        locked.st_ino == named.st_ino)
        return {};
    return file_.string() + " was removed or replaced";
}

bool FolderLock::stillOurs() {
    // Once lost, stays lost, even if the names match again later.
    if (fd_ < 0 || lost_) return false;
    std::string why = lostBecause();
    if (why.empty()) return true;
    lost_ = true;
    Log::warning("the lock on data folder " + file_.parent_path().string() + " is lost (" + why +
                 "); nothing more is written there");
    return false;
}

// Closing the only open of the file releases the lock.
FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
