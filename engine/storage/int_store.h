// Integers the game keeps between runs (the level reached, settings), in one
// small text file of the data directory; see int_store_text.h for its format.
//
// Nothing reaches the disk before flush(), which replaces the file durably:
// after a crash or power cut the file holds the old or the new values, never
// a mix. A damaged or unreadable file is reported once as a warning, moved
// aside as <name>.damaged-<n> (nothing is overwritten) and the defaults apply.
//
// A read-only store (its folder belongs to another game) reads the file and
// keeps every later value in memory only: it never writes, renames or moves
// anything aside.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include "engine/storage/int_store_text.h"

namespace engine {

class IntStore {
public:
    using WriteListener = std::function<void(const std::string& key, int32_t value)>;

    enum class Access { ReadWrite, ReadOnly };

    // `program` names the program whose values the file keeps, in its header.
    IntStore(std::filesystem::path file, std::string program, Access access = Access::ReadWrite);

    const std::filesystem::path& file() const { return file_; }
    int32_t get(const std::string& key, int32_t defaultValue) const;
    void set(const std::string& key, int32_t value);
    // Writes the values set since the last flush; false (and a warning) when
    // they could not be written, in which case a later flush tries again.
    // A read-only store answers false, without a warning.
    bool flush();

    // Called by flush(), once the file is on disk, for each key whose value
    // changed since the last flush, in key order.
    void setWriteListener(WriteListener listener) { listener_ = std::move(listener); }

private:
    void load();
    void setAside(const std::string& problem);

    std::filesystem::path file_;
    std::string program_;
    IntValues values_;
    IntValues flushed_;  // what the file on disk holds
    WriteListener listener_;
    Access access_;
    bool damagedInTheWay_ = false;  // a damaged file could not be moved aside
};

}  // namespace engine
