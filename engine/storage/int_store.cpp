/*
 * Loads a map of integers from one file, answers get() and set() from memory, and on flush()
 * formats the whole map and hands it to a FileSaver. Two maps drive this: values_ is what callers
 * see, flushed_ is what was last loaded or handed over, and their difference decides whether a
 * flush has anything to write. Failures of background writes are collected when flush() or
 * finish() runs reportProblems(), which sets writeAgain_. The saver is made only with ReadWrite
 * access, so a null saver_ marks a store that cannot write.
 */
#include "engine/storage/int_store.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>
#include "engine/core/log.h"
#include "engine/storage/file_io.h"

namespace engine {

namespace {

// Tries .damaged-1, .damaged-2 and so on. symlink_status looks at the name itself, so a dangling
// link also counts as taken.
std::filesystem::path freeDamagedName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return candidate;
    }
}

}  // namespace

IntStore::IntStore(std::filesystem::path file, std::string program, Access access, Saving saving)
    : file_(std::move(file)), program_(std::move(program)), access_(access), lock_(saving.lock) {
    load();
    FileSaver::Check check;
    // Captures the lock pointer, not the store, so the lock must outlive the saver.
    if (lock_) check = [lock = lock_] { return lock->lostBecause(); };
    if (access_ == Access::ReadWrite) saver_ = FileSaver::make(file_, saving.writes, std::move(check));
}

IntStore::~IntStore() { finish(); }

void IntStore::load() {
    std::error_code ec;
    // Only a file known to be absent is passed over quietly; any other status goes on to readFile
    // so that a problem gets reported.
    if (std::filesystem::status(file_, ec).type() == std::filesystem::file_type::not_found) return;  // first run
    std::string bytes;
    std::string problem = readFile(file_, bytes);
    if (!problem.empty()) {
        setAside("cannot be read (" + problem + ")");
        return;
    }
    problem = parseIntStore(program_, bytes, values_);
    if (!problem.empty()) {
        setAside("is damaged (" + problem + ")");
        return;
    }
    // Reached only after a successful parse. Otherwise flushed_ stays empty, so each key set later
    // counts as changed.
    flushed_ = values_;
}

void IntStore::setAside(const std::string& problem) {
    std::string where = "left as it is";
    if (access_ == Access::ReadWrite) {
        std::filesystem::path aside = freeDamagedName(file_);
        if (std::rename(file_.c_str(), aside.c_str()) == 0) {
            where = "kept as " + aside.string();
        } else {
            // Read at once, before later calls can overwrite errno.
            const char* reason = std::strerror(errno);
            where = std::string("could not be moved aside (") + reason + ") and will not be overwritten";
            // Makes flush() refuse from now on.
            damagedInTheWay_ = true;
        }
    }
    Log::warning("Saved values " + file_.string() + " " + problem + "; " + where + "; using defaults");
}

int32_t IntStore::get(const std::string& key, int32_t defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void IntStore::set(const std::string& key, int32_t value) { values_[key] = value; }

bool IntStore::reportProblems() {
    if (!saver_) return true;
    std::vector<std::string> problems = saver_->takeProblems();
    if (problems.empty()) return true;
    // Set before the lock test, so the retry is remembered even when no warning is logged.
    writeAgain_ = true;
    // A lost lock says so itself, once.
    if (lock_ && !lock_->stillOurs()) return false;
    for (const std::string& problem : problems)
        Log::warning("Saved values " + file_.string() + " not saved: " + problem);
    return false;
}

void IntStore::finish() {
    if (!saver_) return;
    saver_->finish();
    reportProblems();
}

bool IntStore::flush() {
    // Failures of writes handed over earlier; this flush writes again.
    reportProblems();
    std::vector<std::pair<std::string, int32_t>> changed;
    for (const auto& [key, value] : values_) {
        auto old = flushed_.find(key);
        // Compared with the last flush, not per set(): a level going 3, 4, 3 between two flushes
        // adds nothing here.
        if (old == flushed_.end() || old->second != value) changed.emplace_back(key, value);
    }
    // After a background save flushed_ already holds the values, so a write that failed later
    // shows no difference; writeAgain_ forces it.
    if (changed.empty() && !writeAgain_) return true;
    if (access_ == Access::ReadOnly) return false;
    if (damagedInTheWay_) {
        Log::warning("Saved values " + file_.string() + " not saved: a damaged file is in the way");
        return false;
    }
    if (lock_ && !lock_->stillOurs()) return false;
    // Cleared before saving, so that a failure found by reportProblems() below can set it again.
    writeAgain_ = false;
    saver_->save(formatIntStore(program_, values_));
    if (!reportProblems()) return false;
    // Updated before the listeners run. They get copies from `changed`, so a listener may call
    // set() without disturbing the loop.
    flushed_ = values_;
    if (listener_)
        for (const auto& [key, value] : changed) listener_(key, value);
    return true;
}

}  // namespace engine
