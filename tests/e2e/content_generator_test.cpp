// The scene data under content/ is what tools/build_content.py writes: the
// tool is run into a fresh folder and every file it writes must match the
// committed one byte for byte, and every committed file of the kinds it
// writes must be one it wrote.
#include <gtest/gtest.h>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include "tests/e2e/popshot_run.h"
#include "tests/support/game_fixture.h"

extern char** environ;

namespace popshot::testing {
namespace {

namespace fs = std::filesystem;

// The files under `root` whose names pass `keep`, relative and sorted.
std::set<std::string> filesUnder(const fs::path& root, const std::function<bool(const std::string&)>& keep) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string name = e.path().lexically_relative(root).generic_string();
        if (e.is_regular_file() && keep(name)) out.insert(name);
    }
    return out;
}

// What the tool writes: scene data, materials and sprite sheets.
bool writtenByTheTool(const std::string& name) {
    for (const char* folder : {"materials/", "prefabs/", "levels/", "scenes/"})
        if (name.starts_with(folder) && name.ends_with(".json")) return true;
    return name.ends_with(".sprite.json");
}

TEST(ContentGenerator, TheCommittedContentIsWhatTheToolWrites) {
    TempDir out;
    const fs::path source = POPSHOT_SOURCE_DIR;
    const std::string script = (source / "tools/build_content.py").string(), folder = out.path().string();
    std::vector<char*> argv{const_cast<char*>("python3"), const_cast<char*>(script.c_str()), const_cast<char*>("--out"),
                            const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, "python3", nullptr, nullptr, argv.data(), environ), 0) << "python3 did not start";
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "tools/build_content.py failed";

    const fs::path content = source / "content";
    std::set<std::string> written = filesUnder(out.path(), [](const std::string&) { return true; });
    ASSERT_FALSE(written.empty());
    for (const std::string& name : written) {
        ASSERT_TRUE(fs::exists(content / name)) << "content/" << name << " is written by the tool but not committed";
        ASSERT_EQ(readFile(content / name), readFile(out.path() / name))
            << "content/" << name << " differs from what tools/build_content.py writes; run it and commit its output";
    }
    for (const std::string& name : filesUnder(content, writtenByTheTool))
        EXPECT_TRUE(written.contains(name)) << "content/" << name << " is not written by tools/build_content.py";
}

}  // namespace
}  // namespace popshot::testing
