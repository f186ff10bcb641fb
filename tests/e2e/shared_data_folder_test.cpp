// Two games on one data folder: the second one plays, says once that it
// keeps its progress to itself, and writes nothing there; the first one
// keeps saving as if alone.
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include "app/lib/program_names.h"
#include "engine/storage/int_store.h"
#include "tests/e2e/popshot_run.h"
#include "tests/support/game_fixture.h"

namespace popshot::testing {
namespace {

using nlohmann::json;

// Waits until `file` holds an event of that name; false after `limit`.
bool waitForEvent(const std::filesystem::path& file, const std::string& event, std::chrono::seconds limit) {
    const std::string wanted = "\"event\":\"" + event + "\"";
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (readFile(file).find(wanted) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The game announces a save when it hands the values to its writer; this
// waits until the writer has put them in `file`. False after `limit`.
bool waitForText(const std::filesystem::path& file, const std::string& text, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (readFile(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

std::set<std::string> namesIn(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
}

TEST(SharedDataFolder, TheSecondGameSaysSoAndTheFirstOneKeepsItsProgress) {
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    const std::filesystem::path firstTrace = dir.path() / "first.jsonl", secondTrace = dir.path() / "second.jsonl";
    // What a save cut short by a kill leaves; the folder's holder clears it.
    std::filesystem::create_directories(data);
    std::ofstream(data / "store.txt.tmp-4-0") << "popshot-int-store 1\n";
    PopshotProcess first({"--headless", "--bot", "--levels", "3", "--seed", "1", "--data-dir", data.string(), "--trace",
                          firstTrace.string()});
    // Held still once it has saved a win, the first game holds the folder
    // for the whole of the second one's run.
    ASSERT_TRUE(waitForEvent(firstTrace, "store_write", std::chrono::seconds(300)));
    ASSERT_TRUE(waitForText(data / "store.txt", "fake_level_index=", std::chrono::seconds(30)));
    first.pause();
    const std::string store = readFile(data / "store.txt"), analytics = readFile(data / "analytics.jsonl");
    const int saved = engine::IntStore(data / "store.txt", app::PROGRAM_NAME, engine::IntStore::Access::ReadOnly)
                          .get("fake_level_index", -1);
    ASSERT_GE(saved, 1);
    ASSERT_LT(saved, 3) << "the first game is still playing";

    RunResult second = runPopshot({"--headless", "--bot", "--levels", "1", "--seed", "2", "--data-dir", data.string(),
                                   "--trace", secondTrace.string()});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(lines(second.err), std::vector<std::string>{"warning: data folder " + data.string() +
                                                          " is in use by another game; progress will not be saved"});
    std::vector<json> secondEvents = readTrace(secondTrace);
    std::vector<json> started = named(secondEvents, "game_started");
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.front()["level"], std::to_string(saved)) << "it reads the progress saved so far";
    EXPECT_FALSE(named(secondEvents, "game_finished").empty());
    EXPECT_TRUE(named(secondEvents, "store_write").empty());
    EXPECT_EQ(readFile(data / "store.txt"), store);
    EXPECT_EQ(readFile(data / "analytics.jsonl"), analytics);
    // Held still, the first game may have been half-way through its next
    // save; that file is its own and it finishes it once it goes on.
    std::set<std::string> names = namesIn(data);
    std::erase_if(names, [&](const std::string& name) {
        return name.starts_with("store.txt.tmp-" + std::to_string(first.pid()) + "-");
    });
    EXPECT_EQ(names, (std::set<std::string>{"analytics.jsonl", "lock", "store.txt"}));

    first.resume();
    RunResult firstResult = first.wait();
    EXPECT_EQ(firstResult.status, 0) << firstResult.err;
    EXPECT_EQ(firstResult.err, "");
    // Every win of the first game is kept, the last one in the file.
    std::vector<json> firstEvents = readTrace(firstTrace);
    std::vector<json> writes = named(firstEvents, "store_write");
    size_t wins = 0;
    for (const json& e : named(firstEvents, "game_finished")) wins += e["completed"].get<bool>() ? 1 : 0;
    ASSERT_EQ(writes.size(), wins);
    ASSERT_GE(wins, static_cast<size_t>(saved));
    const int last = writes.back()["value"].get<int>();
    EXPECT_EQ(last, static_cast<int>(wins));
    EXPECT_EQ(readFile(data / "store.txt"), "popshot-int-store 1\nfake_level_index=" + std::to_string(last) + "\n");
}

// Once its lock file is gone, the folder may be another game's: the first
// game says so once and writes nothing more, whatever it plays.
TEST(SharedDataFolder, AGameWhoseLockFileWasTakenAwayStopsWritingAndSaysSo) {
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    const std::filesystem::path firstTrace = dir.path() / "first.jsonl";
    PopshotProcess first({"--headless", "--bot", "--levels", "3", "--seed", "1", "--data-dir", data.string(), "--trace",
                          firstTrace.string()});
    ASSERT_TRUE(waitForEvent(firstTrace, "store_write", std::chrono::seconds(300)));
    ASSERT_TRUE(waitForText(data / "store.txt", "fake_level_index=", std::chrono::seconds(30)));
    first.pause();
    std::filesystem::remove(data / "lock");
    RunResult second = runPopshot({"--headless", "--bot", "--levels", "1", "--seed", "2", "--data-dir", data.string()});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.err, "") << "the second game found the folder free";
    const std::string store = readFile(data / "store.txt"), analytics = readFile(data / "analytics.jsonl");

    first.resume();
    RunResult firstResult = first.wait();
    EXPECT_EQ(firstResult.status, 0) << firstResult.err;
    const std::string warning = "the lock on data folder " + data.string() + " is lost (" + (data / "lock").string() +
                                " was removed or replaced); nothing more is written there";
    EXPECT_EQ(lines(firstResult.err), std::vector<std::string>{"warning: " + warning});
    std::vector<json> warnings;
    for (const json& e : named(readTrace(firstTrace), "log"))
        if (e["level"] == "warning") warnings.push_back(e);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings.front()["text"], warning);
    EXPECT_EQ(readFile(data / "store.txt"), store);
    EXPECT_EQ(readFile(data / "analytics.jsonl"), analytics);
}

// Without the lock no game can be sure it is alone, so none writes.
TEST(SharedDataFolder, AFolderThatCannotBeLockedIsOnlyRead) {
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    std::filesystem::create_directories(data / "lock");
    std::ofstream(data / "store.txt.tmp-4-0") << "popshot-int-store 1\n";
    RunResult r = runPopshot({"--headless", "--bot", "--levels", "1", "--seed", "1", "--data-dir", data.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.err),
              std::vector<std::string>{"warning: data folder " + data.string() + " cannot be locked (open " +
                                       (data / "lock").string() + ": Is a directory); progress will not be saved"});
    EXPECT_EQ(lines(r.out).size(), 1u) << "the level was played";
    EXPECT_EQ(namesIn(data), (std::set<std::string>{"lock", "store.txt.tmp-4-0"}));
}

}  // namespace
}  // namespace popshot::testing
