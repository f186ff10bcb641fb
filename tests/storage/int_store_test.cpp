/*
 * Checks how IntStore keeps named 32-bit numbers in a text file, from plain reading and writing to
 * lost locks and unreadable files. Values set in a store stay in memory until flush() writes them
 * or, in the background, hands them over; a second store opened on the same path then shows what
 * really reached the disk. The fixture gives each test its own folder and log capture, and the
 * parameterised suites below add one case to it at a time. Where writing is in the background,
 * finish() has to come before the file or the log is checked.
 */
#include "engine/storage/int_store.h"
#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>
#include "engine/core/log.h"
#include "tests/storage/temp_dir.h"
#include "tests/support/case_name.h"

using namespace engine;
using test_support::readText;
using test_support::writeText;

namespace {

// The program whose values the files keep, named in their header.
constexpr const char* PROGRAM = "sample";

// GoogleTest builds a new fixture for each test, so no file or warning carries over from one to
// the next.
class IntStoreTest : public ::testing::Test {
protected:
    test_support::TempDir dir;
    // Built from dir, so dir has to stay declared above it: members are initialised in the order
    // of their declaration.
    std::filesystem::path file = dir.path() / "values.txt";
    LogCapture log;
};

TEST_F(IntStoreTest, MissingFileGivesDefaultsWithoutWarning) {
    IntStore store(file, PROGRAM);
    EXPECT_EQ(store.get("level", 7), 7);
    store.set("level", 3);
    EXPECT_EQ(store.get("level", 7), 3);
    // Setting one key does not change what an absent one gives: the caller's own default.
    EXPECT_EQ(store.get("other", -1), -1);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(IntStoreTest, FlushedValuesSurviveReopening) {
    // The numbers include both ends of the 32-bit range. The keys include characters the file
    // format itself uses, such as the equals sign, the percent sign and the line end, as well as
    // an empty key and one with bytes outside ASCII.
    const std::vector<std::pair<std::string, int32_t>> values = {
        {"level", 3},      {"lowest", INT32_MIN}, {"highest", INT32_MAX},
        {"two words", -1}, {"a=b%c", 42},         {"line\nbreak", 5},
        {"", 9},           {"caf\xc3\xa9", 0},
    };
    {
        IntStore store(file, PROGRAM);
        for (const auto& [key, value] : values) store.set(key, value);
        ASSERT_TRUE(store.flush());
    }
    IntStore reopened(file, PROGRAM);
    // No stored value is 1234, so a key lost on the way shows up as a mismatch.
    for (const auto& [key, value] : values) EXPECT_EQ(reopened.get(key, 1234), value) << key;
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(IntStoreTest, FileIsReadableTextInKeyOrder) {
    IntStore store(file, PROGRAM);
    store.set("level", 3);
    store.set("best score", -20);
    ASSERT_TRUE(store.flush());
    // "best score" was set last but comes first, because lines follow key order and not the order
    // of the calls. Its space is written as %20.
    EXPECT_EQ(readText(file), "sample-int-store 1\nbest%20score=-20\nlevel=3\n");
}

TEST_F(IntStoreTest, UnflushedValuesAreNotOnDisk) {
    IntStore store(file, PROGRAM);
    store.set("level", 1);
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(store.flush());
    store.set("level", 2);
    store.set("coins", 10);
    // A second store knows only the file, so it sees level 1 from the flush, not the later 2, and
    // no coins at all.
    IntStore other(file, PROGRAM);
    EXPECT_EQ(other.get("level", 0), 1);
    EXPECT_EQ(other.get("coins", 0), 0);
}

TEST_F(IntStoreTest, ListenerHearsEachChangedKeyOnceTheFlushIsOnDisk) {
    {
        IntStore first(file, PROGRAM);
        first.set("kept", 1);
        first.set("moved", 1);
        ASSERT_TRUE(first.flush());
    }
    IntStore store(file, PROGRAM);
    std::vector<std::pair<std::string, int32_t>> heard;
    // The listener opens the file afresh during the flush, so each value must already be on disk
    // when it is told. The default value + 1 can never equal value, so a missing key fails as
    // well.
    store.setWriteListener([&](const std::string& key, int32_t value) {
        EXPECT_EQ(IntStore(file, PROGRAM).get(key, value + 1), value) << "told before " << key << " was on disk";
        heard.emplace_back(key, value);
    });
    // Before the flush "moved" goes from 1 to 5 to 6, and only the 6 is told. "kept" is set to the
    // 1 it already has, which is no change.
    store.set("moved", 5);
    store.set("moved", 6);
    store.set("kept", 1);
    store.set("new", 2);
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int32_t>>{{"moved", 6}, {"new", 2}}));
    heard.clear();
    // Neither a flush with nothing new nor setting "new" to the 2 it already holds tells the
    // listener again.
    ASSERT_TRUE(store.flush());
    store.set("new", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(heard.empty());
}

TEST_F(IntStoreTest, FailedFlushWarnsAndTriesAgainLater) {
    // The parent folder does not exist yet, so the first flush has nowhere to write.
    std::filesystem::path missing = dir.path() / "not-yet" / "values.txt";
    IntStore store(missing, PROGRAM);
    std::vector<std::string> heard;
    store.setWriteListener([&](const std::string& key, int32_t) { heard.push_back(key); });
    store.set("level", 4);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, missing.string()), 1);
    EXPECT_TRUE(heard.empty());

    std::filesystem::create_directory(missing.parent_path());
    // Nothing is set between the two flushes, so the store must still count "level" as unsaved
    // after the failure, and the listener hears of it only now.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(heard, std::vector<std::string>{"level"});
    EXPECT_EQ(IntStore(missing, PROGRAM).get("level", 0), 4);
}

// Saving in the background: the frame hands its values over and goes on.
TEST_F(IntStoreTest, InTheBackgroundTheListenerHearsAtHandOverAndTheNewestValuesReachTheDisk) {
    IntStore store(file, PROGRAM, IntStore::Access::ReadWrite, {FileSaver::Writes::InBackground});
    std::vector<std::pair<std::string, int32_t>> heard;
    store.setWriteListener([&](const std::string& key, int32_t value) { heard.emplace_back(key, value); });
    // In the background, flush() returns true and has told the listener by then, without waiting
    // for the disk. So heard grows by exactly one entry per round.
    for (int32_t level = 1; level <= 50; ++level) {
        store.set("level", level);
        ASSERT_TRUE(store.flush());
        ASSERT_EQ(heard.size(), static_cast<size_t>(level));
        EXPECT_EQ(heard.back(), std::make_pair(std::string("level"), level));
    }
    // Only after finish() is the file certain to hold the newest values; level=50 is the last of
    // the fifty handed over.
    store.finish();
    EXPECT_EQ(readText(file), "sample-int-store 1\nlevel=50\n");
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(IntStoreTest, InTheBackgroundAFailedWriteIsReportedLaterAndWrittenAgain) {
    std::filesystem::path missing = dir.path() / "not-yet" / "values.txt";
    IntStore store(missing, PROGRAM, IntStore::Access::ReadWrite, {FileSaver::Writes::InBackground});
    store.set("level", 4);
    // The hand-over succeeds although the folder is missing. The failure can only be counted on in
    // the log after finish().
    EXPECT_TRUE(store.flush());
    store.finish();
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "Saved values " + missing.string() + " not saved: open"), 1);

    std::filesystem::create_directory(missing.parent_path());
    // A failed background write leaves its values owed to the disk, so this flush hands them over
    // again without a new set().
    EXPECT_TRUE(store.flush()) << "nothing changed, but the disk is behind";
    store.finish();
    EXPECT_EQ(IntStore(missing, PROGRAM).get("level", 0), 4);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

struct LockLossCase {
    const char* name;
    FileSaver::Writes writes;
    bool replaced;  // another lock file in its place, or none
};

// IntStoreTest is already a GoogleTest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class LockLossTest : public IntStoreTest, public ::testing::WithParamInterface<LockLossCase> {};

TEST_P(LockLossTest, AStoreWhoseLockFileIsGoneStopsWritingAndTheLockSaysSoOnce) {
    const LockLossCase& c = GetParam();
    FolderLock lock(dir.path());
    ASSERT_TRUE(lock.held());
    // The store is given the lock's address, so the lock is declared first and is destroyed after
    // the store.
    IntStore store(file, PROGRAM, IntStore::Access::ReadWrite, {c.writes, &lock});
    store.set("level", 1);
    ASSERT_TRUE(store.flush());
    store.finish();
    // The first lock object lives on, but its file name no longer leads to the file it locked. In
    // the replaced cases another lock then creates and holds a new file of that name, so finding a
    // file there does not prove that the lock is still ours.
    std::filesystem::remove(dir.path() / FolderLock::FILE_NAME);
    std::optional<FolderLock> other;
    if (c.replaced) {
        other.emplace(dir.path());
        ASSERT_TRUE(other->held()) << "the folder looks free to another game";
    }
    for (int32_t level = 2; level <= 4; ++level) {
        store.set("level", level);
        // This holds in the background case too: the loss is reported by flush() itself, not left
        // for a later one.
        EXPECT_FALSE(store.flush());
    }
    store.finish();
    EXPECT_EQ(readText(file), "sample-int-store 1\nlevel=1\n");
    // Three refused flushes and a finish() leave a single warning.
    ASSERT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_EQ(log.entries().front().text, "the lock on data folder " + dir.path().string() + " is lost (" +
                                              (dir.path() / FolderLock::FILE_NAME).string() +
                                              " was removed or replaced); nothing more is written there");
}

INSTANTIATE_TEST_SUITE_P(Cases, LockLossTest,
                         ::testing::Values(LockLossCase{"Removed", FileSaver::Writes::Now, false},
                                           LockLossCase{"Replaced", FileSaver::Writes::Now, true},
                                           LockLossCase{"ReplacedInTheBackground", FileSaver::Writes::InBackground,
                                                        true}),
                         test_support::CaseName());

struct DamagedCase {
    const char* name;
    // Holds the whole file contents, which may include zero bytes, as the Binary case does.
    std::string text;
    // Only a part of the warning, looked up with find().
    const char* problem;
};

class DamagedFileTest : public IntStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, WarnsOnceUsesDefaultsAndKeepsTheFileAside) {
    const DamagedCase& c = GetParam();
    writeText(file, c.text);
    // Reading happens in the constructor, so the warning is there and the file is moved before the
    // first get().
    IntStore store(file, PROGRAM);
    ASSERT_EQ(log.count(LogLevel::Warning), 1);
    const std::string& warning = log.entries().front().text;
    EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;
    EXPECT_NE(warning.find(c.problem), std::string::npos) << warning;
    // No case holds -5, so the default must win even where some lines could be read, as in Twice,
    // where level=3 comes before the repeated key.
    EXPECT_EQ(store.get("level", -5), -5);

    std::filesystem::path aside = file;
    aside += ".damaged-1";
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(readText(aside), c.text);
    store.set("level", 1);
    ASSERT_TRUE(store.flush());
    // Saving again creates a new file under the old name and must leave the one set aside
    // untouched.
    EXPECT_EQ(readText(aside), c.text);
    EXPECT_EQ(IntStore(file, PROGRAM).get("level", 0), 1);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"Empty", "", "empty file"},
        DamagedCase{"OtherFile", "{\"level\": 3}\n", "line 1: not an int store file"},
        DamagedCase{"OtherProgram", "other-int-store 1\nlevel=3\n", "line 1: not an int store file"},
        DamagedCase{"NoEquals", "sample-int-store 1\nlevel 3\n", "line 2: expected key=value"},
        DamagedCase{"NotANumber", "sample-int-store 1\na=1\nlevel=three\n", "line 3: value is not a 32-bit"},
        DamagedCase{"TooLarge", "sample-int-store 1\nlevel=2147483648\n", "line 2: value is not a 32-bit"},
        DamagedCase{"EmptyValue", "sample-int-store 1\nlevel=\n", "line 2: value is not a 32-bit"},
        DamagedCase{"SpaceInsideValue", "sample-int-store 1\nlevel=3 4\n", "line 2: value is not a 32-bit"},
        DamagedCase{"CarriageReturnInsideKey", "sample-int-store 1\nle\rvel=3\n", "line 2: key holds a character"},
        DamagedCase{"Twice", "sample-int-store 1\nlevel=3\nlevel=4\n", "line 3: key appears twice"},
        DamagedCase{"BadEscape", "sample-int-store 1\nle%4vel=3\n", "line 2: key holds a bad %XX escape"},
        DamagedCase{"RawSpace", "sample-int-store 1\nbest score=3\n", "line 2: key holds a character"},
        DamagedCase{"Binary", std::string("\0\xff\x01\n", 4), "line 1: not an int store file"}),
    test_support::CaseName());

struct EditedCase {
    const char* name;
    std::string text;
};

class EditedFileTest : public IntStoreTest, public ::testing::WithParamInterface<EditedCase> {};

// What an editor on another system, or a hand that left a blank, makes of
// "sample-int-store 1\nbest%20score=-20\nlevel=3\n" still holds the level reached.
TEST_P(EditedFileTest, ReadsAsTheSameValuesWithoutAWarning) {
    writeText(file, GetParam().text);
    IntStore store(file, PROGRAM);
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
    EXPECT_EQ(store.get("level", 0), 3);
    EXPECT_EQ(store.get("best score", 0), -20);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "values.txt.damaged-1"));
}

// Blank lines are passed over even before the header, and so are blanks at the ends of a line or
// around the equals sign. A raw space inside a key stays damage, as RawSpace above shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditedFileTest,
    ::testing::Values(EditedCase{"CrLf", "sample-int-store 1\r\nbest%20score=-20\r\nlevel=3\r\n"},
                      EditedCase{"NoLastLineEnd", "sample-int-store 1\nbest%20score=-20\nlevel=3"},
                      EditedCase{"CrLfNoLastLineEnd", "sample-int-store 1\r\nbest%20score=-20\r\nlevel=3"},
                      EditedCase{"BlankLines", "\nsample-int-store 1\n\nbest%20score=-20\n\r\nlevel=3\n\n"},
                      EditedCase{"Blanks", "sample-int-store 1 \n\tbest%20score = -20\nlevel=3 \n"}),
    test_support::CaseName());

TEST_F(IntStoreTest, LaterDamageIsKeptBesideEarlierDamage) {
    // Each store lives only long enough for its constructor to move the file aside, which frees
    // the name for the next write. As .damaged-1 is then taken, the second file becomes
    // .damaged-2.
    writeText(file, "first\n");
    { IntStore store(file, PROGRAM); }
    writeText(file, "second\n");
    { IntStore store(file, PROGRAM); }
    EXPECT_EQ(readText(dir.path() / "values.txt.damaged-1"), "first\n");
    EXPECT_EQ(readText(dir.path() / "values.txt.damaged-2"), "second\n");
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

struct NotAFileCase {
    const char* name;
    // Puts something other than a regular file at the given path. A plain function pointer is
    // enough because the lambdas below capture nothing.
    void (*make)(const std::filesystem::path&);
    std::filesystem::file_type type;
};

class NotAFileTest : public IntStoreTest, public ::testing::WithParamInterface<NotAFileCase> {};

// A FIFO would hold an ordinary open until a writer came, which none does.
TEST_P(NotAFileTest, IsSetAsideAtOnceAsADamagedFileIs) {
    const NotAFileCase& c = GetParam();
    c.make(file);
    IntStore store(file, PROGRAM);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "cannot be read (" + file.string() + " is not a regular file)"), 1);
    // The type shows that the folder or FIFO itself was moved, and asking for it does not open the
    // FIFO.
    EXPECT_EQ(std::filesystem::symlink_status(dir.path() / "values.txt.damaged-1").type(), c.type);
    // With the odd entry out of the way, an ordinary file can be written under the name.
    store.set("level", 2);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(IntStore(file, PROGRAM).get("level", 0), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotAFileTest,
    ::testing::Values(NotAFileCase{"Folder",
                                   [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
                                   std::filesystem::file_type::directory},
                      NotAFileCase{"Fifo",
                                   [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
                                   std::filesystem::file_type::fifo}),
    test_support::CaseName());

// The folder belongs to another game: read, never written.
TEST_F(IntStoreTest, ReadOnlyStoreReadsTheFileAndKeepsNewValuesInMemory) {
    {
        IntStore owner(file, PROGRAM);
        owner.set("level", 3);
        ASSERT_TRUE(owner.flush());
    }
    const std::string before = readText(file);
    IntStore store(file, PROGRAM, IntStore::Access::ReadOnly);
    EXPECT_EQ(store.get("level", 0), 3);
    std::vector<std::string> heard;
    store.setWriteListener([&](const std::string& key, int32_t) { heard.push_back(key); });
    store.set("level", 4);
    // A read-only store refuses the flush without a warning and without telling the listener,
    // while get() goes on giving the new 4.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.get("level", 0), 4);
    EXPECT_EQ(readText(file), before);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.entries().empty()) << "the one who made it read-only says why";
    // The folder may hold nothing but the values file, so a temporary or set-aside copy would fail
    // here.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) EXPECT_EQ(entry.path(), file);
}

TEST_F(IntStoreTest, ReadOnlyStoreLeavesADamagedFileWhereItIs) {
    writeText(file, "damaged\n");
    IntStore store(file, PROGRAM, IntStore::Access::ReadOnly);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "is damaged (line 1: not an int store file); left as it is; using defaults"),
              1);
    // The defaults apply just as they do for a writable store; only the moving aside is left out.
    EXPECT_EQ(store.get("level", -5), -5);
    store.set("level", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(readText(file), "damaged\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "values.txt.damaged-1"));
    // The refused flush adds no warning to the one from opening the file.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

}  // namespace
