// An append log (analytics) is only ever whole lines: an append the disk
// cannot take is cut off again, a line an earlier writer left without its
// end does not swallow the next one, and a FIFO in the file's place is
// refused rather than waited on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "engine/storage/file_io.h"
#include "tests/storage/temp_dir.h"

using namespace engine;
using test_support::readText;
using test_support::writeText;

namespace {

const std::string FIRST = "{\"event\": \"level_start\", \"level\": 1}\n";
const std::string SECOND = "{\"event\": \"level_won\", \"level\": 1}\n";
const std::string THIRD = "{\"event\": \"level_start\", \"level\": 2}\n";

// Runs appendLines(file, lines) in a child whose files may not grow past
// `limit` bytes, as on a disk that fills up: the write gets part of the
// lines out, then fails. Answers whether the child saw the append fail.
bool appendWithRoomFor(const std::filesystem::path& file, const std::string& lines, rlim_t limit) {
    pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit room{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &room) != 0) ::_exit(3);
        ::_exit(appendLines(file, lines).empty() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return false;
    return WEXITSTATUS(status) == 1;
}

TEST(AppendLinesTest, AnAppendTheDiskCannotTakeIsCutOffAndTheNextStartsCleanly) {
    test_support::TempDir dir;
    const std::filesystem::path file = dir.path() / "log.jsonl";
    ASSERT_EQ(appendLines(file, FIRST), "");
    ASSERT_TRUE(appendWithRoomFor(file, SECOND, FIRST.size() + 10)) << "the append should have failed";
    EXPECT_EQ(readText(file), FIRST);
    ASSERT_EQ(appendLines(file, THIRD), "");
    EXPECT_EQ(readText(file), FIRST + THIRD);
}

TEST(AppendLinesTest, ALineLeftWithoutItsEndKeepsTheNextOnALineOfItsOwn) {
    test_support::TempDir dir;
    const std::filesystem::path file = dir.path() / "log.jsonl";
    const std::string unended = FIRST + SECOND.substr(0, SECOND.size() - 1);
    writeText(file, unended);
    ASSERT_EQ(appendLines(file, THIRD), "");
    EXPECT_EQ(readText(file), FIRST + SECOND + THIRD);
}

TEST(AppendLinesTest, SomethingElseThanARegularFileIsRefusedWithoutWaiting) {
    test_support::TempDir dir;
    const std::filesystem::path fifo = dir.path() / "log.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(appendLines(fifo, FIRST), fifo.string() + " is not a regular file");
    std::string bytes;
    EXPECT_EQ(readFile(fifo, bytes), fifo.string() + " is not a regular file");
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
}

}  // namespace
