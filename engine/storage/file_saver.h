// Keeps one file of the data folder up to date with replaceFileDurably(),
// either at once or on a writer thread of its own, so that a frame that
// saves hands its bytes over and goes on while the disk syncs. Either way a
// crash leaves the old or the new contents. Contents handed over while the
// writer is busy replace those still waiting: only the newest are written.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FileSaver {
public:
    // Asked before each write and again just before its rename, on the
    // thread that writes: empty to go on, or why the file may no longer be
    // written.
    using Check = std::function<std::string()>;
    enum class Writes { Now, InBackground };

    // InBackground falls back to Now on a platform without threads.
    static std::unique_ptr<FileSaver> make(std::filesystem::path file, Writes writes, Check check = {});

    virtual ~FileSaver() = default;
    // Hands over the file's new contents.
    virtual void save(std::string bytes) = 0;
    // Waits until the contents handed over are written, or have failed.
    virtual void finish() = 0;
    // What went wrong in the writes since the last call, oldest first
    // ("fsync /x/store.txt.tmp-812-0: No space left on device").
    virtual std::vector<std::string> takeProblems() = 0;
};

}  // namespace engine
