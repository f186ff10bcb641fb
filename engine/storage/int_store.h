// Integers the game keeps between runs (the level reached, settings), in one
// small text file of the data directory; see int_store_text.h for its format.
//
// Nothing reaches the disk before flush(), which replaces the file durably:
// after a crash or power cut the file holds the old or the new values, never
// a mix. A store that saves in the background hands the values to a writer
// thread and returns (see FileSaver); a write that fails there is reported
// at the next flush() or finish(), and the next flush() writes again. A damaged or unreadable file is reported once as
// a warning, moved aside as <name>.damaged-<n> (nothing is overwritten) and the defaults apply.
//
// A read-only store (its folder belongs to another game) reads the file and
// keeps every later value in memory only: it never writes, renames or moves
// anything aside.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include "engine/storage/file_saver.h"
#include "engine/storage/folder_lock.h"
#include "engine/storage/int_store_text.h"

namespace engine {

struct IntStoreSaving {
    FileSaver::Writes writes = FileSaver::Writes::Now;
    // When given, the store writes only while this lock is still ours.
    FolderLock* lock = nullptr;
};

class IntStore {
public:
    using WriteListener = std::function<void(const std::string& key, int32_t value)>;

    enum class Access { ReadWrite, ReadOnly };

    using Saving = IntStoreSaving;

    // `program` names the program whose values the file keeps, in its header.
    IntStore(std::filesystem::path file, std::string program, Access access = Access::ReadWrite, Saving saving = {});
    // Waits for the last values handed over, as finish() does.
    ~IntStore();
    IntStore(const IntStore&) = delete;
    IntStore& operator=(const IntStore&) = delete;

    const std::filesystem::path& file() const { return file_; }
    int32_t get(const std::string& key, int32_t defaultValue) const;
    void set(const std::string& key, int32_t value);
    // Writes the values set since the last flush, or hands them over to be
    // written; false (and a warning) when they could not be, in which case
    // a later flush tries again. A read-only store answers false, without
    // a warning.
    bool flush();
    // Waits until the values handed over are on disk, and warns about any
    // that could not be written.
    void finish();

    // Called by flush() for each key whose value changed since the last
    // flush, in key order, once the file is on disk or, saving in the
    // background, once the values are handed over.
    void setWriteListener(WriteListener listener) { listener_ = std::move(listener); }

private:
    void load();
    void setAside(const std::string& problem);
    // Warns about each failed write; false when there was one.
    bool reportProblems();

    std::filesystem::path file_;
    std::string program_;
    IntValues values_;
    IntValues flushed_;  // what the file on disk holds, or will once written
    WriteListener listener_;
    Access access_;
    FolderLock* lock_;
    std::unique_ptr<FileSaver> saver_;
    bool damagedInTheWay_ = false;  // a damaged file could not be moved aside
    bool writeAgain_ = false;       // a write failed after flush() answered
};

}  // namespace engine
