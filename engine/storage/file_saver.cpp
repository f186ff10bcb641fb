/*
 * Provides the two savers that FileSaver::make() chooses between. One writes inside save(); the
 * other passes the contents through a single waiting slot to its own thread, with a mutex guarding
 * the slot, the flags and the problem list. Both write through checkedReplace() and keep failures
 * until takeProblems() collects them.
 */
#include "engine/storage/file_saver.h"
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include "engine/storage/file_io.h"

namespace engine {

namespace {

// Checked before anything is written, and again just before the rename,
// the moment the file changes.
std::string checkedReplace(const std::filesystem::path& file, const FileSaver::Check& check, std::string_view bytes) {
    if (check) {
        std::string problem = check();
        if (!problem.empty()) return problem;
    }
    return replaceFileDurably(file, bytes, check);
}

class SaverNow final : public FileSaver {
public:
    SaverNow(std::filesystem::path file, Check check) : file_(std::move(file)), check_(std::move(check)) {}

    void save(std::string bytes) override {
        std::string problem = checkedReplace(file_, check_, bytes);
        if (!problem.empty()) problems_.push_back(std::move(problem));
    }
    // Nothing to wait for: save() returns only after its write is done or has failed.
    void finish() override {}
    std::vector<std::string> takeProblems() override { return std::exchange(problems_, {}); }

private:
    std::filesystem::path file_;
    Check check_;
    std::vector<std::string> problems_;
};

class SaverInBackground final : public FileSaver {
public:
    SaverInBackground(std::filesystem::path file, Check check)
        : file_(std::move(file)), check_(std::move(check)), thread_([this] { run(); }) {}

    // What was handed over is written before the thread ends.
    ~SaverInBackground() override {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, so that run() cannot test its condition, miss the change and
            // then sleep through the notify.
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void save(std::string bytes) override {
        {
            std::lock_guard lock(mutex_);
            // Overwrites contents not yet picked up: if A is being written and B waits, saving C
            // means B is never written.
            waiting_ = std::move(bytes);
        }
        wake_.notify_one();
    }

    void finish() override {
        std::unique_lock lock(mutex_);
        // Both are needed, because run() empties the slot before it starts to write.
        idle_.wait(lock, [this] { return !waiting_ && !writing_; });
    }

    std::vector<std::string> takeProblems() override {
        std::lock_guard lock(mutex_);
        return std::exchange(problems_, {});
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return waiting_ || stopping_; });
            // Stops only with an empty slot, so contents handed over just before destruction are
            // still written on this round and the loop ends on the next.
            if (!waiting_) return;
            std::string bytes = std::move(*waiting_);
            // Moving the string out leaves the optional engaged; without the reset the same slot
            // would be written again.
            waiting_.reset();
            writing_ = true;
            // Unlocked during the write, so that save() does not wait for the disk.
            lock.unlock();
            std::string problem = checkedReplace(file_, check_, bytes);
            lock.lock();
            writing_ = false;
            // Recorded before the lock is released to finish(), so a takeProblems() after it sees
            // this write's failure.
            if (!problem.empty()) problems_.push_back(std::move(problem));
            idle_.notify_all();
        }
    }

    const std::filesystem::path file_;
    const Check check_;
    std::mutex mutex_;
    std::condition_variable wake_;  // contents waiting, or stopping
    std::condition_variable idle_;  // a write done
    std::optional<std::string> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::vector<std::string> problems_;
    std::thread thread_;  // last: starts once the rest is made
};

}  // namespace

std::unique_ptr<FileSaver> FileSaver::make(std::filesystem::path file, Writes writes, Check check) {
    // ENGINE_HAS_THREADS comes from the platform back end (platform/<name>/CMakeLists.txt).
    if (ENGINE_HAS_THREADS && writes == Writes::InBackground)
        return std::make_unique<SaverInBackground>(std::move(file), std::move(check));
    return std::make_unique<SaverNow>(std::move(file), std::move(check));
}

}  // namespace engine
