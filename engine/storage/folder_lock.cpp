/*
 * Takes the lock in the constructor and drops it in the destructor; the open descriptor carries
 * the lock, so fd_ is set only once flock has succeeded.
 */
#include "engine/storage/folder_lock.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / FILE_NAME;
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
    // Another holder is an expected outcome, so it sets inUse_ and leaves problem_ empty.
    if (errno == EWOULDBLOCK)
        inUse_ = true;
    else
        problem_ = "lock " + file.string() + ": " + std::strerror(errno);
    ::close(fd);
}

// Closing the only open of the file releases the lock.
FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
