/*
 * Forks one child per start(): the child sends its text through a pipe and exits, while the parent
 * keeps pid, id and read end in running until next() reaps the child and collects the text.
 * Results come back in the order waitpid reports the children, so a caller matches them by id, not
 * by starting order.
 */
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <sched.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include "app/lib/child_runs.h"

namespace popshot::app {

struct ChildRuns::State {
    std::map<pid_t, std::pair<int, int>> running;  // pid -> id, read end of its pipe
};

ChildRuns::ChildRuns() : state_(std::make_unique<State>()) {}

ChildRuns::~ChildRuns() {
    while (pending() > 0) next();
}

int ChildRuns::coresAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    // hardware_concurrency() may return 0 when the count is unknown; max keeps the answer at 1 or
    // more.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

namespace {

void writeAll(int fd, const std::string& text) {
    const char* at = text.data();
    for (size_t left = text.size(); left > 0;) {
        ssize_t n = write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        // This runs in the child alone, so a failed write ends that child with status 1, which
        // next() turns into a failure text.
        if (n <= 0) _exit(1);
        at += n;
        left -= static_cast<size_t>(n);
    }
}

}  // namespace

void ChildRuns::start(int id, const std::function<std::string()>& work) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe for a child process");
    // fork copies unflushed stream buffers; emptying them first leaves the child no parent text to
    // write a second time.
    std::cout.flush();
    std::cerr.flush();
    pid_t pid = fork();
    if (pid < 0) {
        close(ends[0]);
        close(ends[1]);
        throw std::runtime_error("cannot start a child process");
    }
    if (pid == 0) {
        close(ends[0]);
        // The child's own output stays out of the parent's.
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        writeAll(ends[1], work());
        // _exit skips the exit handlers and static destructors, which the child has only as copies
        // of the parent's.
        _exit(0);
    }
    // read() in next() sees the end of the text only when no write end is left open, so the parent
    // gives up its own.
    close(ends[1]);
    state_->running[pid] = {id, ends[0]};
}

int ChildRuns::pending() const { return static_cast<int>(state_->running.size()); }

ChildResult ChildRuns::next() {
    int status = 0;
    pid_t pid = -1;
    while ((pid = waitpid(-1, &status, 0)) < 0 && errno == EINTR) {}
    auto it = state_->running.find(pid);
    if (it == state_->running.end()) {
        // No child of ours is left to wait for: the rest are lost.
        it = state_->running.begin();
        // No real wait status is negative, so -1 can mark a lost child; it is tested before the
        // macros that decode a status.
        status = -1;
    }
    auto [id, fd] = it->second;
    state_->running.erase(it);
    ChildResult result;
    result.id = id;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
        if (n > 0) result.text.append(buffer, static_cast<size_t>(n));
    close(fd);
    if (status == -1)
        result.failure = "the child process was lost";
    else if (WIFSIGNALED(status))
        result.failure = "the child process was stopped by signal " + std::to_string(WTERMSIG(status));
    else if (WEXITSTATUS(status) != 0)
        result.failure = "the child process ended with status " + std::to_string(WEXITSTATUS(status));
    return result;
}

}  // namespace popshot::app
