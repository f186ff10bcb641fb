// Whole-file reads and durable writes for the files the game keeps in its
// data directory. Each call answers with an empty string on success, or
// with what went wrong ("fsync /path/store.txt.tmp-812-0: No space left on device").
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Reads all of `file` into `bytes`.
std::string readFile(const std::filesystem::path& file, std::string& bytes);

// Replaces `file` so that a crash at any moment leaves either the old or the
// new contents: a temporary file of its own beside it is written and synced,
// renamed over it, and the directory synced. Two writers at once each leave
// one whole file; the last rename wins.
std::string replaceFileDurably(const std::filesystem::path& file, std::string_view bytes);

// Removes the temporary files of replaceFileDurably() that writers of `file`
// killed mid-save left beside it. Only for a writer that knows it is alone
// (it holds the folder's lock): another's save in progress would go too.
void removeLeftoverTemporaries(const std::filesystem::path& file);

// Appends `bytes` to `file` (created if missing) in one write.
std::string appendToFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
