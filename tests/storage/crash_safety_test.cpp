// A writer process is killed (SIGKILL) at random moments while it saves and
// flushes again and again; whatever it left must read back as one complete
// save, never a mix and never a damaged file. Two writers replacing one file
// at once each get their own temporary file.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include "engine/core/log.h"
#include "engine/storage/file_io.h"
#include "engine/storage/int_store.h"
#include "tests/storage/temp_dir.h"
#include "tests/storage/writes_cases.h"
#include "tests/support/case_name.h"

using namespace engine;

namespace {

// The program whose values the files keep, named in their header.
constexpr const char* PROGRAM = "sample";

// Spreads the counter over all 32 bits, so a torn save cannot pass for a whole one.
int32_t mixed(int32_t counter) { return static_cast<int32_t>(static_cast<uint32_t>(counter) * 2654435761u); }

[[noreturn]] void saveForever(const std::filesystem::path& file, FileSaver::Writes writes) {
    IntStore store(file, PROGRAM, IntStore::Access::ReadWrite, {writes});
    int32_t counter = store.get("counter", 0);
    for (;;) {
        ++counter;
        store.set("counter", counter);
        store.set("mixed", mixed(counter));
        store.set("negated", -counter);
        if (!store.flush()) ::_exit(3);
    }
}

class IntStoreCrashTest : public ::testing::TestWithParam<test_support::WritesCase> {};

TEST_P(IntStoreCrashTest, KilledWriterLeavesTheOldOrTheNewValues) {
    test_support::TempDir dir;
    const std::filesystem::path file = dir.path() / "values.txt";
    LogCapture log;
    std::mt19937 random(1729);
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 5000);
    int32_t previous = 0;
    for (int round = 0; round < 200; ++round) {
        pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) saveForever(file, GetParam().writes);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer stopped itself: " << status;

        IntStore store(file, PROGRAM);
        ASSERT_EQ(log.count(LogLevel::Warning), 0) << "round " << round << ": " << log.entries().front().text;
        int32_t counter = store.get("counter", 0);
        ASSERT_GE(counter, previous) << "round " << round << " lost a save";
        ASSERT_EQ(store.get("mixed", 0), mixed(counter)) << "round " << round;
        ASSERT_EQ(store.get("negated", 0), -counter) << "round " << round;
        previous = counter;
    }
    EXPECT_GT(previous, 0) << "no save ever got through";
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".damaged-"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Cases, IntStoreCrashTest, test_support::bothWaysOfWriting(), test_support::CaseName());

// Each writer's contents fill a whole page, so a file holding anything else
// (nothing, a cut-off page, a mix) is caught.
std::string contentsOf(char writer) { return std::string(4096, writer); }

[[noreturn]] void replaceManyTimes(const std::filesystem::path& file, char writer) {
    for (int i = 0; i < 150; ++i) {
        std::string problem = replaceFileDurably(file, contentsOf(writer));
        if (!problem.empty()) {
            std::fprintf(stderr, "writer %c: %s\n", writer, problem.c_str());
            ::_exit(3);
        }
    }
    ::_exit(0);
}

TEST(ReplaceFileTest, LeftoversOfKilledSavesGoAndNothingElse) {
    test_support::TempDir dir;
    const std::filesystem::path file = dir.path() / "values.txt";
    const std::vector<std::string> leftovers = {"values.txt.tmp-812-0", "values.txt.tmp-9-41"};
    const std::vector<std::string> kept = {"values.txt", "values.txt.damaged-1", "other.txt.tmp-812-0",
                                           "values.txt.tmp"};
    for (const auto& names : {leftovers, kept})
        for (const std::string& name : names) test_support::writeText(dir.path() / name, "x\n");
    removeLeftoverTemporaries(file);
    for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(dir.path() / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(dir.path() / name)) << name;
}

TEST(ReplaceFileTest, TwoWritersAtOnceNeitherFailNorLeaveAnythingButOneWholeFile) {
    test_support::TempDir dir;
    const std::filesystem::path file = dir.path() / "values.txt";
    std::vector<pid_t> writers;
    for (char writer : {'a', 'b'}) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) replaceManyTimes(file, writer);
        writers.push_back(pid);
    }
    // Read while they write: each read sees no file yet, or one whole save.
    int wholeReads = 0;
    for (size_t running = writers.size(); running > 0;) {
        std::string bytes;
        if (readFile(file, bytes).empty()) {
            ASSERT_TRUE(bytes == contentsOf('a') || bytes == contentsOf('b')) << "read " << bytes.size() << " bytes";
            ++wholeReads;
        }
        for (pid_t& pid : writers) {
            int status = 0;
            if (pid == 0 || ::waitpid(pid, &status, WNOHANG) != pid) continue;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed: " << status;
            pid = 0;
            --running;
        }
    }
    EXPECT_GT(wholeReads, 0);
    std::string last;
    ASSERT_EQ(readFile(file, last), "");
    EXPECT_TRUE(last == contentsOf('a') || last == contentsOf('b'));
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path(), file) << "left behind";
}

}  // namespace
