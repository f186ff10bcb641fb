// A saver in the background takes the bytes and returns while the disk is
// busy, writes only the newest of what came meanwhile, and has written
// everything once finished or gone; one that writes now is done on return.
#include "engine/storage/file_saver.h"
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include "tests/storage/temp_dir.h"
#include "tests/storage/writes_cases.h"
#include "tests/support/case_name.h"

using namespace engine;
using test_support::readText;

namespace {

// Holds the first write back until let go, and counts the checks: two a
// write, before it and before its rename.
class Gate {
public:
    FileSaver::Check check() {
        return [this] {
            std::unique_lock lock(mutex_);
            ++checks_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_ || checks_ > 1; });
            return std::string();
        };
    }
    void waitForFirstCheck() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return checks_ >= 1; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    int checks() {
        std::lock_guard lock(mutex_);
        return checks_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int checks_ = 0;
};

TEST(FileSaverTest, InTheBackgroundSavesReturnWhileTheDiskIsBusyAndOnlyTheNewestIsWritten) {
    test_support::TempDir dir;
    const std::filesystem::path file = dir.path() / "values.txt";
    Gate gate;
    auto saver = FileSaver::make(file, FileSaver::Writes::InBackground, gate.check());
    saver->save("first\n");
    gate.waitForFirstCheck();
    // The first write is held; these return at once and the last one wins.
    for (const char* bytes : {"second\n", "third\n", "fourth\n"}) saver->save(bytes);
    EXPECT_FALSE(std::filesystem::exists(file));
    gate.open();
    saver->finish();
    EXPECT_EQ(readText(file), "fourth\n");
    EXPECT_EQ(gate.checks(), 4) << "the first write and the newest";
    EXPECT_TRUE(saver->takeProblems().empty());
}

TEST(FileSaverTest, WhatWasHandedOverIsWrittenBeforeTheSaverGoes) {
    test_support::TempDir dir;
    const std::filesystem::path file = dir.path() / "values.txt";
    for (int round = 0; round < 20; ++round) {
        auto saver = FileSaver::make(file, FileSaver::Writes::InBackground);
        saver->save("round " + std::to_string(round) + "\n");
        saver.reset();
        ASSERT_EQ(readText(file), "round " + std::to_string(round) + "\n");
    }
}

class FileSaverWritesTest : public ::testing::TestWithParam<test_support::WritesCase> {};

TEST_P(FileSaverWritesTest, ProblemsAreKeptUntilTakenAndACheckCanRefuseTheWrite) {
    test_support::TempDir dir;
    const std::filesystem::path missing = dir.path() / "missing" / "values.txt";
    auto saver = FileSaver::make(missing, GetParam().writes);
    saver->save("x\n");
    saver->finish();
    std::vector<std::string> problems = saver->takeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find((dir.path() / "missing").string()), std::string::npos) << problems[0];
    EXPECT_TRUE(saver->takeProblems().empty());

    const std::filesystem::path file = dir.path() / "values.txt";
    auto refused = FileSaver::make(file, GetParam().writes, [] { return std::string("not ours"); });
    refused->save("x\n");
    refused->finish();
    EXPECT_EQ(refused->takeProblems(), std::vector<std::string>{"not ours"});
    EXPECT_FALSE(std::filesystem::exists(file));
}

INSTANTIATE_TEST_SUITE_P(Cases, FileSaverWritesTest, test_support::bothWaysOfWriting(), test_support::CaseName());

}  // namespace
