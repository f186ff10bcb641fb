// popshot validate --play: every template is played by the best bot and by
// an idle player; the run fails when a template cannot be won or a run does
// not end.
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include "tests/e2e/popshot_run.h"
#include "tests/support/game_fixture.h"

namespace popshot::testing {
namespace {

namespace fs = std::filesystem;

// The report's first line is the verdict on the content, its last the summary, and between them
// stands one line per template holding both the bot's result and the idle player's.
TEST(ValidatePlay, TheShippedTemplatesAreWonByTheBestBotAndLostByAnIdlePlayer) {
    RunResult r = runPopshot({"validate", "--play"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    std::vector<std::string> out = lines(r.out);
    // At least three lines means at least one template, so the loop below cannot pass by checking
    // nothing, and front() and back() have lines to read.
    ASSERT_GE(out.size(), 3u) << r.out;
    EXPECT_EQ(out.front(), "content: all content is valid");
    // Skips the first and last line; with three lines only out[1] is checked.
    for (size_t i = 1; i + 1 < out.size(); ++i) {
        EXPECT_NE(out[i].find("best bot: won "), std::string::npos) << out[i];
        EXPECT_NE(out[i].find("idle player: lost at"), std::string::npos) << out[i];
    }
    EXPECT_NE(out.back().find("every template is won by the best bot and every run ends"), std::string::npos)
        << out.back();
}

// A copy of the content that plays Meadow alone, its waves changed by `edit`
// (called with each wave's children).
fs::path meadowAlone(const fs::path& dir, const std::function<void(nlohmann::json& wave)>& edit) {
    // Edits go to a copy under dir, so the source tree's content is only read and one case cannot
    // change what another plays.
    fs::path content = dir / "content";
    fs::copy(fs::path(POPSHOT_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    nlohmann::json main = nlohmann::json::parse(readFile(content / "scenes/Main.json"));
    for (auto& object : main["objects"])
        if (object.value("name", "") == "Game")
            object["components"][0]["fields"]["levels"] = nlohmann::json::array({"levels/Meadow"});
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // validator opens it.
    std::ofstream(content / "scenes/Main.json") << main.dump();
    nlohmann::json level = nlohmann::json::parse(readFile(content / "levels/Meadow.json"));
    // Waves are found by name prefix among the direct children of the level's first object. The
    // loop takes references, so what edit changes ends up in the text written below.
    for (auto& child : level["objects"][0]["children"])
        if (child.value("name", "").starts_with("Wave")) edit(child["children"]);
    std::ofstream(content / "levels/Meadow.json") << level.dump();
    return content;
}

// A part without a prefab, such as a route, reads as an empty string and so is no enemy.
bool isEnemy(const nlohmann::json& part) { return part.value("prefab", "").starts_with("prefabs/enemies/"); }

struct UnwinnableTemplate {
    const char* what;
    std::function<void(nlohmann::json& wave)> edit;
    std::string line;  // what the template's line of the report says
};

TEST(ValidatePlay, ATemplateThatCannotBeWonOrDoesNotEndFails) {
    const UnwinnableTemplate cases[] = {
        {"enemies that stand still: the idle player never loses",
         [](nlohmann::json& wave) {
             for (auto& part : wave)
                 if (isEnemy(part)) part["overrides"]["PathFollower"]["forwardSpeed"] = 0;
         },
         "idle player: did not end in 300 s"},
        {"enemies that stand at the player: the best bot loses",
         [](nlohmann::json& wave) {
             for (auto& part : wave) {
                 if (!isEnemy(part)) continue;
                 // The path's first character is dropped, since component ids are compared without
                 // it.
                 std::string route = part["overrides"]["PathFollower"]["path"].get<std::string>().substr(1);
                 for (auto& other : wave) {
                     if (!other.contains("components") || other["components"][0].value("id", "") != route) continue;
                     // A copy of the route's last point, taken before the loop below overwrites
                     // the points, this one included.
                     nlohmann::json end = other["children"].back()["transform"]["position"];
                     part["transform"]["position"] = end;
                     // With every point in one place the route has no length, so the enemy starts
                     // where it would have arrived.
                     for (auto& point : other["children"]) point["transform"]["position"] = end;
                 }
             }
         },
         "best bot: LOST"},
    };
    for (const UnwinnableTemplate& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::path content = meadowAlone(dir.path(), c.edit);
        RunResult r = runPopshot({"validate", "--play", content.string()});
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        std::vector<std::string> out = lines(r.out);
        // Content verdict, Meadow's line and summary: exactly three, which also shows that the
        // other templates were left out. A different count stops here, before out[1] and out[2]
        // are read.
        ASSERT_EQ(out.size(), 3u) << r.out;
        EXPECT_NE(out[1].find("template  1 Meadow"), std::string::npos) << out[1];
        EXPECT_NE(out[1].find(c.line), std::string::npos) << out[1];
        EXPECT_NE(out[2].find("NOT every template"), std::string::npos) << out[2];
    }
}

}  // namespace
}  // namespace popshot::testing
