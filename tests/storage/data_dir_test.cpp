/*
 * Checks which folder userDataDir picks and that it creates it. Each table row sets XDG_DATA_HOME,
 * HOME and an explicit folder; ScopedEnv puts the two variables in place for the call and restores
 * them afterwards. An explicit folder wins over XDG_DATA_HOME, which wins over HOME. The function
 * returns the problem as text, empty on success, and leaves the output path empty when it fails.
 */
#include "engine/storage/data_dir.h"
#include <gtest/gtest.h>
#include <optional>
#include <stdlib.h>
#include <string>
#include "engine/core/log.h"
#include "tests/storage/temp_dir.h"
#include "tests/support/case_name.h"

using namespace engine;

namespace {

// Sets or clears an environment variable for one test.
class ScopedEnv {
public:
    // No value clears the variable, while an empty string sets it to empty; the cases need both.
    // The old value is copied before the change, since setenv may overwrite what getenv pointed
    // to.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // An empty old_ means the variable did not exist, so it is removed rather than set to "".
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// "@" at the start of a path stands for the test's own folder.
struct DataDirCase {
    const char* name;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string explicitDir;
    std::optional<std::string> expected;  // none: no directory, and why
};

class DataDirTest : public ::testing::TestWithParam<DataDirCase> {
protected:
    test_support::TempDir root;
    // "@/xdg" becomes the test folder's path plus "/xdg". Text without the mark passes unchanged,
    // which is how the relative "xdg" stays relative.
    std::string resolve(const std::string& path) const {
        return path.starts_with('@') ? root.path().string() + path.substr(1) : path;
    }
    std::optional<std::string> resolve(const std::optional<std::string>& path) const {
        return path ? std::optional(resolve(*path)) : std::nullopt;
    }
};

TEST_P(DataDirTest, FindsAndMakesTheFolder) {
    const DataDirCase& c = GetParam();
    ScopedEnv xdg("XDG_DATA_HOME", resolve(c.xdgDataHome));
    ScopedEnv home("HOME", resolve(c.home));
    LogCapture log;
    std::filesystem::path dir;
    std::string problem = userDataDir(resolve(c.explicitDir), "sample", dir);
    EXPECT_TRUE(log.entries().empty()) << "the caller reports the problem";
    // Reached by both NoHome and EmptyHome: an empty variable counts as one that is not set.
    if (!c.expected) {
        EXPECT_EQ(problem, "no data folder: neither XDG_DATA_HOME nor HOME is set");
        EXPECT_TRUE(dir.empty());
        return;
    }
    ASSERT_EQ(problem, "");
    EXPECT_EQ(dir, resolve(*c.expected));
    // Nothing under the test's folder exists beforehand, so for "@/home/.local/share/sample" all
    // four levels must have been made.
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

// The program's name is appended to folders found through the environment, but an explicit folder
// is used exactly as given.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataDirTest,
    ::testing::Values(DataDirCase{"Xdg", "@/xdg", "@/home", "", "@/xdg/sample"},
                      DataDirCase{"HomeWithoutXdg", std::nullopt, "@/home", "", "@/home/.local/share/sample"},
                      DataDirCase{"EmptyXdgIsIgnored", "", "@/home", "", "@/home/.local/share/sample"},
                      DataDirCase{"RelativeXdgIsIgnored", "xdg", "@/home", "", "@/home/.local/share/sample"},
                      DataDirCase{"ExplicitWins", "@/xdg", "@/home", "@/given/deeper", "@/given/deeper"},
                      DataDirCase{"ExplicitWithoutHome", std::nullopt, std::nullopt, "@/given", "@/given"},
                      DataDirCase{"NoHome", std::nullopt, std::nullopt, "", std::nullopt},
                      DataDirCase{"EmptyHome", std::nullopt, "", "", std::nullopt}),
    test_support::CaseName());

TEST(DataDirFileTest, AFileInTheWayIsReportedWithTheReason) {
    test_support::TempDir root;
    test_support::writeText(root.path() / "taken", "not a folder");
    // The second path has the plain file as its parent. The message still names the folder asked
    // for, not the part of the path that is in the way.
    for (const std::filesystem::path& wanted : {root.path() / "taken", root.path() / "taken" / "deeper"}) {
        std::filesystem::path dir;
        EXPECT_EQ(userDataDir(wanted, "sample", dir),
                  "cannot make the data folder " + wanted.string() + ": Not a directory");
        EXPECT_TRUE(dir.empty());
    }
}

}  // namespace
