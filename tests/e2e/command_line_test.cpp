// The program's answers to bad command lines, unreadable files and broken
// content: a non-zero exit and one line on standard error saying what.
#include <gtest/gtest.h>
#include <fstream>
#include <functional>
#include "tests/e2e/popshot_run.h"
#include "tests/support/game_fixture.h"

namespace popshot::testing {
namespace {

void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct BadRun {
    std::vector<std::string> args;
    std::string says;  // a part of the error line
};

TEST(CommandLine, EveryBadRunStopsWithOneLine) {
    TempDir dir;
    const std::string d = dir.path().string();
    write(dir.path() / "bad_json.jsonl", "{\"t\": 0, \"type\": \"tap\", \"x\": 1, \"y\": 2}\n{\"t\": 1, \"type\"\n");
    write(dir.path() / "backwards.jsonl",
          "{\"t\": 2, \"type\": \"tap\", \"x\": 1, \"y\": 2}\n{\"t\": 1, \"type\": \"tap\", \"x\": 1, \"y\": 2}\n");
    write(dir.path() / "bad_type.jsonl", "{\"t\": 0, \"type\": \"swipe\", \"x\": 1, \"y\": 2}\n");
    write(dir.path() / "no_x.jsonl", "{\"t\": 0, \"type\": \"down\", \"y\": 2}\n");
    write(dir.path() / "bad_frame.jsonl", "{\"t\": 0, \"frame\": -4, \"type\": \"down\", \"x\": 1, \"y\": 2}\n");
    const std::vector<std::string> h = {"--headless", "--data-dir", d + "/data"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = h;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const std::vector<BadRun> cases = {
        {with({"--speed", "2"}), "unknown option '--speed'"},
        {with({"--seconds"}), "--seconds needs a value"},
        {with({"--seconds", "ten"}), "--seconds expects a number, got 'ten'"},
        {with({"--seconds", "-1"}), "--seconds must be at least 0"},
        {with({"--seconds", "inf"}), "--seconds expects a number"},
        {with({"--frames", "0"}), "--frames must be at least 1"},
        {with({"--frames", "2.5"}), "--frames expects a whole number"},
        {with({"--seconds", "1", "--frames", "5"}), "cannot be used together"},
        {with({"--fps", "0"}), "--fps must be at least 1"},
        {with({"--fps", "100000"}), "--fps must be at most 1000"},
        {with({"--seed", "-3"}), "--seed must be at least 0"},
        {with({"--screen", "1080"}), "--screen expects WxH"},
        {with({"--screen", "0x1920"}), "--screen must be at least 1"},
        {with({"--levels", "0", "--bot"}), "--levels must be at least 1"},
        {with({"--monkey", "0"}), "--monkey must be at least 1"},
        {with({"--bot", "--monkey", "5"}), "cannot be used together"},
        {with({"--bot", "--script", d + "/backwards.jsonl"}), "cannot be used together"},
        {{"--trace", d + "/t.jsonl"}, "need --headless"},
        {{"--monkey", "10"}, "need --headless"},
        {{"validate", "a", "b"}, "validate takes at most one directory"},
        {with({"--trace", d + "/missing/t.jsonl"}), "cannot write the trace file"},
        {with({"--record", d + "/missing/r.jsonl"}), "cannot write the recording"},
        {with({"--script", d + "/none.jsonl"}), "none.jsonl: cannot read the script"},
        {with({"--script", d}), "is a folder, not a script"},
        {with({"--script", d + "/bad_json.jsonl"}), "bad_json.jsonl:2: not valid JSON"},
        {with({"--script", d + "/backwards.jsonl"}), "backwards.jsonl:2: events must be in time order"},
        {with({"--script", d + "/bad_type.jsonl"}), "bad_type.jsonl:1: unknown type \"swipe\""},
        {with({"--script", d + "/no_x.jsonl"}), "no_x.jsonl:1: missing \"x\""},
        {with({"--script", d + "/bad_frame.jsonl"}), "bad_frame.jsonl:1: \"frame\" must be a whole number"},
        {with({"--content", d + "/nowhere"}), "no content folder at '" + d + "/nowhere'"},
        {{"validate", d + "/nowhere"}, "no content folder at '" + d + "/nowhere'"},
    };
    for (const BadRun& c : cases) {
        std::string shown;
        for (auto& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        RunResult r = runPopshot(c.args);
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(r.out, "");
        std::vector<std::string> err = lines(r.err);
        ASSERT_EQ(err.size(), 1u) << r.err;
        EXPECT_EQ(err[0].rfind("popshot: ", 0), 0u) << err[0];
        EXPECT_NE(err[0].find(c.says), std::string::npos) << err[0];
    }
}

TEST(CommandLine, ABotSkillIsOneOfThreeAndNeedsTheBot) {
    TempDir dir;
    const std::string d = (dir.path() / "data").string();
    const std::vector<BadRun> cases = {
        {{"--headless", "--data-dir", d, "--bot", "--bot-skill", "expert"},
         "--bot-skill expects best, casual or spray, got 'expert'"},
        {{"--headless", "--data-dir", d, "--bot", "--bot-skill"}, "--bot-skill needs a value"},
        {{"--headless", "--data-dir", d, "--bot-skill", "casual"}, "--bot-skill needs --bot"},
        {{"--headless", "--data-dir", d, "--bot-skill", "spray", "--monkey", "5"}, "--bot-skill needs --bot"},
        {{"--data-dir", d, "--bot-skill", "best"}, "--bot-skill needs --bot"},
    };
    for (const BadRun& c : cases) {
        SCOPED_TRACE(c.says);
        RunResult r = runPopshot(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        std::vector<std::string> err = lines(r.err);
        ASSERT_EQ(err.size(), 1u) << r.err;
        EXPECT_NE(err[0].find(c.says), std::string::npos) << err[0];
    }
}

TEST(CommandLine, HelpListsTheHeadlessFlagsAndWhenLevelsStop) {
    RunResult r = runPopshot({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* flag : {"--seconds", "--frames", "--fps", "--seed", "--data-dir", "--screen", "--script",
                             "--bot", "--bot-skill", "--monkey", "--levels", "--trace", "--record", "validate"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
    EXPECT_NE(r.out.find("result panel of the N-th outcome"), std::string::npos) << r.out;
}

// A copy of the real content with two files that are not JSON.
struct BrokenContent {
    TempDir dir;
    std::filesystem::path content = dir.path() / "content";
    std::string first, last;
    BrokenContent() {
        std::filesystem::copy(std::filesystem::path(POPSHOT_SOURCE_DIR) / "content", content,
                              std::filesystem::copy_options::recursive);
        std::vector<std::filesystem::path> files;
        for (auto& e : std::filesystem::recursive_directory_iterator(content))
            if (e.path().extension() == ".json" && e.path().filename() != "Main.json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        EXPECT_GE(files.size(), 2u);
        first = files.front().filename().string();
        last = files.back().filename().string();
        write(files.front(), "{\"oops\": ");
        write(files.back(), "[1, 2,");
    }
};

TEST(Validate, TheRealContentPasses) {
    RunResult r = runPopshot({"validate"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("all content is valid"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST(Validate, ABrokenCopyFailsListingEachError) {
    BrokenContent broken;
    RunResult r = runPopshot({"validate", broken.content.string()});
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.out, "");
    std::vector<std::string> err = lines(r.err);
    ASSERT_EQ(err.size(), 2u) << r.err;
    EXPECT_NE(err[0].find(broken.first + ": malformed JSON at line 1"), std::string::npos) << r.err;
    EXPECT_NE(err[1].find(broken.last + ": malformed JSON at line 1"), std::string::npos) << r.err;
}

TEST(Validate, AHeadlessRunOnBrokenContentStopsWithOneLine) {
    BrokenContent broken;
    TempDir data;
    write(broken.content / "scenes" / "Main.json", "{\"objects\": 7}");
    RunResult r = runPopshot(
        {"--headless", "--frames", "5", "--content", broken.content.string(), "--data-dir", data.path().string()});
    EXPECT_NE(r.status, 0);
    std::vector<std::string> err = lines(r.err);
    ASSERT_EQ(err.size(), 1u) << r.err;
    EXPECT_NE(err[0].find("the content is not valid: scenes/Main.json"), std::string::npos) << err[0];
}

// A copy of the real content, broken in one way that the game could not
// play: validation and the game both refuse it with the same one line.
struct Unplayable {
    const char* what;
    std::function<void(const std::filesystem::path& content)> breakIt;
    std::string error;  // the line validation prints
};

std::string nestedArrays(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Puts `value` in place of the fields of the first component of levels/Meadow.json.
void replaceMeadowFields(const std::filesystem::path& content, const std::string& value) {
    nlohmann::json level = nlohmann::json::parse(readFile(content / "levels/Meadow.json"));
    level["objects"][0]["components"][0]["fields"] = "PLACEHOLDER";
    std::string out = level.dump();
    out.replace(out.find("\"PLACEHOLDER\""), 13, value);
    write(content / "levels/Meadow.json", out);
}

TEST(Validate, ContentTheGameCannotPlayIsRefusedByValidationAndByTheGame) {
    TempDir outside;
    const std::vector<Unplayable> cases = {
        {"a million nested arrays in a component's fields",
         [](const std::filesystem::path& content) {
             replaceMeadowFields(content, "{\"player\": " + nestedArrays(1'000'000) + "}");
         },
         "levels/Meadow.json: objects[0].components[0].fields.player" + [] {
             std::string deeper;
             for (int i = 0; i < 250; ++i) deeper += "[0]";
             return deeper;
         }() + ": arrays and objects are nested more than 256 levels deep"},
        {"no level to play",
         [](const std::filesystem::path& content) {
             nlohmann::json main = nlohmann::json::parse(readFile(content / "scenes/Main.json"));
             for (auto& object : main["objects"])
                 if (object.value("name", "") == "Game")
                     object["components"][0]["fields"]["levels"] = nlohmann::json::array();
             write(content / "scenes/Main.json", main.dump());
         },
         "scenes/Main.json: objects[5].components[0].fields.levels: the game needs at least one level"},
        {"a level linked from outside the content folder",
         [&outside](const std::filesystem::path& content) {
             std::filesystem::rename(content / "levels/Meadow.json", outside.path() / "Meadow.json");
             std::filesystem::create_symlink(outside.path() / "Meadow.json", content / "levels/Meadow.json");
         },
         "levels/Meadow.json: leads outside the content folder, to " +
             std::filesystem::canonical(outside.path()).string() +
             "/Meadow.json; content files must lie inside it"},
    };
    for (const Unplayable& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::filesystem::path content = dir.path() / "content";
        std::filesystem::copy(std::filesystem::path(POPSHOT_SOURCE_DIR) / "content", content,
                              std::filesystem::copy_options::recursive);
        c.breakIt(content);

        RunResult validate = runPopshot({"validate", content.string()});
        EXPECT_EQ(validate.status, 1);
        EXPECT_EQ(validate.out, "");
        EXPECT_EQ(lines(validate.err), std::vector<std::string>{c.error});

        RunResult game = runPopshot({"--headless", "--bot", "--levels", "1", "--content", content.string(),
                                     "--data-dir", (dir.path() / "data").string()});
        EXPECT_EQ(game.status, 1);
        EXPECT_EQ(lines(game.err), std::vector<std::string>{"popshot: the content is not valid: " + c.error});
    }
}

}  // namespace
}  // namespace popshot::testing
