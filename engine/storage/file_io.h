// Whole-file reads and durable writes for the files the game keeps in its
// data directory. Each call answers with an empty string on success, or
// with what went wrong ("fsync /path/store.txt.tmp-812-0: No space left on device").
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Reads all of `file` into `bytes`; anything but a regular file (a folder, a
// FIFO, a device) is refused without waiting on it.
std::string readFile(const std::filesystem::path& file, std::string& bytes);

// Replaces `file` so that a crash at any moment leaves either the old or the
// new contents: a temporary file of its own beside it is written and synced,
// renamed over it, and the directory synced. Two writers at once each leave
// one whole file; the last rename wins. `beforeRename`, when given, is asked
// last: a non-empty answer is why the file must not be replaced after all.
std::string replaceFileDurably(const std::filesystem::path& file, std::string_view bytes,
                               const std::function<std::string()>& beforeRename = {});

// Removes the temporary files of replaceFileDurably() that writers of `file`
// killed mid-save left beside it. Only for a writer that knows it is alone
// (it holds the folder's lock): another's save in progress would go too.
void removeLeftoverTemporaries(const std::filesystem::path& file);

// Appends `lines`, whole lines each ending in '\n', to the regular file
// `file` (created if missing), so that each line of it stays whole: an
// append that cannot finish (a full disk) is cut off again, and after a line
// that an earlier writer left without its end (killed mid-write) the new
// lines start on a line of their own.
std::string appendLines(const std::filesystem::path& file, std::string_view lines);

}  // namespace engine
