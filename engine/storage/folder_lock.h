// Keeps a folder to one user at a time: an advisory lock (flock) on the file
// "lock" in it, taken without waiting and held while this object lives. The
// system releases it when the process ends, however it ends, so a crashed
// game never leaves its folder locked. The lock belongs to one open of the
// file: a second FolderLock on the same folder, in the same process too,
// does not get it.
//
// A lock is on the file, not on its name: once "lock" is removed or replaced
// another game can lock the new file. Writers ask stillOurs() before each
// write and stop for good once it has gone.
#pragma once
#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
public:
    static constexpr const char* FILE_NAME = "lock";

    explicit FolderLock(const std::filesystem::path& dir);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Not held because another holds it.
    bool inUse() const { return inUse_; }
    // Not held for another reason: what failed ("open /x/lock: Read-only file system").
    const std::string& problem() const { return problem_; }

    // Held, and "lock" in the folder is still the file locked. Warns once
    // when it no longer is. For the thread that made the lock.
    bool stillOurs();
    // stillOurs() without the warning, for any thread: empty while the
    // lock holds, else why not.
    std::string lostBecause() const;

private:
    std::filesystem::path file_;
    int fd_ = -1;
    bool lost_ = false;
    bool inUse_ = false;
    std::string problem_;
};

}  // namespace engine
