/*
 * Starts the program as a child process with its output sent to files, and turns what it leaves
 * into values a test can compare. The constructor forks and execs, `wait()` reaps the child and
 * only then reads both files, and the destructor kills a child nobody waited for. `pid_` carries
 * that state: above zero means there is still a child to signal or reap.
 */
#include "tests/e2e/popshot_run.h"
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include "tests/support/game_fixture.h"

namespace popshot::testing {

PopshotProcess::PopshotProcess(const std::vector<std::string>& args) : output_(std::make_unique<TempDir>()) {
    // Everything the child needs is made before the fork.
    const std::string binary = POPSHOT_BINARY, out = (output_->path() / "out").string(),
                      err = (output_->path() / "err").string();
    // These pointers borrow from `binary` and `args`, and execv needs the null at the end.
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = ::fork();
    // The parent leaves here, also after a failed fork, when `pid_` is -1.
    if (pid_ != 0) {
        EXPECT_GT(pid_, 0) << "fork failed";
        return;
    }
    int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::chdir(POPSHOT_SOURCE_DIR) != 0 || outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0)
        ::_exit(126);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
}

PopshotProcess::~PopshotProcess() {
    // kill with -1 would signal every process the user may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

void PopshotProcess::pause() {
    ASSERT_EQ(::kill(pid_, SIGSTOP), 0);
    int raw = 0;
    // WUNTRACED makes waitpid return on a stop, not just on an exit.
    ASSERT_EQ(::waitpid(pid_, &raw, WUNTRACED), pid_);
    EXPECT_TRUE(WIFSTOPPED(raw)) << "it ended instead: " << raw;
}

void PopshotProcess::resume() { EXPECT_EQ(::kill(pid_, SIGCONT), 0); }

RunResult PopshotProcess::wait() {
    RunResult r;
    int raw = 0;
    // A child ended by a signal keeps the default status of -1.
    if (pid_ > 0 && ::waitpid(pid_, &raw, 0) == pid_ && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    // Already reaped, so the destructor must not signal this number again.
    pid_ = -1;
    r.out = readFile(output_->path() / "out");
    r.err = readFile(output_->path() / "err");
    return r;
}

RunResult runPopshot(const std::vector<std::string>& args) { return PopshotProcess(args).wait(); }

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<nlohmann::json> readTrace(const std::filesystem::path& path) {
    std::vector<nlohmann::json> trace;
    int number = 0;
    for (const std::string& line : lines(readFile(path))) {
        ++number;
        // With exceptions off, bad JSON gives a discarded value, which is no object.
        nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(value.is_object()) << path << ":" << number << ": " << line;
        if (value.is_object()) trace.push_back(std::move(value));
    }
    return trace;
}

std::vector<nlohmann::json> named(const std::vector<nlohmann::json>& trace, const std::string& event) {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& line : trace)
        if (line["event"] == event) out.push_back(line);
    return out;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // "a\nb" and "a\nb\n" both give two lines; empty text gives none.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace popshot::testing
