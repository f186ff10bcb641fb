// One game at a time in a data folder: a second lock on a folder in use is
// refused at once, in this process or another, and the lock goes with the
// process that held it however it ends.
#include "engine/storage/folder_lock.h"
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include "tests/storage/temp_dir.h"

using namespace engine;

namespace {

TEST(FolderLockTest, ASecondLockOnAFolderInUseIsRefusedUntilTheFirstIsGone) {
    test_support::TempDir dir;
    auto first = std::make_unique<FolderLock>(dir.path());
    EXPECT_TRUE(first->held());
    EXPECT_EQ(first->problem(), "");
    {
        FolderLock second(dir.path());
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.inUse());
        EXPECT_EQ(second.problem(), "");
    }
    EXPECT_TRUE(first->held()) << "a refused lock must not release the one held";
    EXPECT_FALSE(FolderLock(dir.path()).held());
    first.reset();
    FolderLock third(dir.path());
    EXPECT_TRUE(third.held());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / FolderLock::FILE_NAME));
}

TEST(FolderLockTest, AKilledHolderReleasesTheFolder) {
    test_support::TempDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        FolderLock lock(dir.path());
        char held = lock.held() ? 'y' : 'n';
        if (::write(ready[1], &held, 1) != 1) ::_exit(3);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(held, 'y');
    {
        FolderLock refused(dir.path());
        EXPECT_TRUE(refused.inUse());
    }
    ::kill(holder, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(FolderLock(dir.path()).held());
}

TEST(FolderLockTest, AFolderWithoutRoomForTheLockFileSaysWhy) {
    test_support::TempDir dir;
    const std::filesystem::path missing = dir.path() / "missing";
    FolderLock lock(missing);
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.inUse());
    EXPECT_EQ(lock.problem(), "open " + (missing / "lock").string() + ": No such file or directory");
}

}  // namespace
