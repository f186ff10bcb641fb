/*
 * Runs the real desktop backend: the main loop must keep calling its frame function until that
 * returns false, and syncing is tried on an existing folder, a missing one and a plain file, where
 * a failure comes back as text.
 */
#include <gtest/gtest.h>
#include <string>
#include "platform/backend/data_folder_sync.h"
#include "platform/backend/main_loop.h"
#include "tests/storage/temp_dir.h"

namespace {

TEST(DesktopBackend, MainLoopRunsTheFramesItselfUntilOneSaysStop) {
    ASSERT_FALSE(engine::platformPacesFrames());
    int frames = 0;
    // The calls compare 1, 2 and 3 with 3, so the third one returns false and ends the loop.
    engine::runMainLoop([&] { return ++frames < 3; }, "test");
    EXPECT_EQ(frames, 3);
}

TEST(DesktopBackend, SyncingTheDataFolderSucceedsOnAFolder) {
    test_support::TempDir dir;
    EXPECT_EQ(engine::syncDataFolder(dir.path()), "");
}

TEST(DesktopBackend, SyncingAFolderThatIsGoneSaysWhichAndWhy) {
    test_support::TempDir dir;
    std::filesystem::path gone = dir.path() / "gone";
    EXPECT_EQ(engine::syncDataFolder(gone), "open " + gone.string() + ": No such file or directory");
}

TEST(DesktopBackend, SyncingAFileIsRefused) {
    test_support::TempDir dir;
    std::filesystem::path file = dir.path() / "store.txt";
    test_support::writeText(file, "x");
    EXPECT_EQ(engine::syncDataFolder(file), "open " + file.string() + ": Not a directory");
}

}  // namespace
