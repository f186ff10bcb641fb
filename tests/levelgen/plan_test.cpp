// Level plans: the checks a designer meets (file, JSON path, message), the
// scene data made from the shipped plans, and the numbers' text.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>
#include "src/levelgen/content_plans.h"
#include "src/levelgen/plan_check.h"
#include "src/levelgen/scene_text.h"
#include "tests/support/case_name.h"

namespace popshot::levelgen {
namespace {

namespace fs = std::filesystem;
// The tests below read the real plans and levels under this folder, so an edit to Meadow or Summit
// there can change their results.
const fs::path CONTENT = fs::path(POPSHOT_SOURCE_DIR) / "content";

// Binary mode leaves line endings as they are on disk, so comparing with generated text is byte
// for byte. A file that cannot be opened gives an empty string rather than an error, and shows up
// later as a mismatch or a parse error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The kinds are read once, on the first call, and later calls share the same object. A read error
// therefore fails whichever test asks first. The check is an EXPECT because ASSERT returns without
// a value, which a lambda returning FigureKinds cannot do.
const FigureKinds& kinds() {
    static FigureKinds k = [] {
        engine::ContentErrors errors;
        FigureKinds out = readFigureKinds(CONTENT, errors);
        EXPECT_TRUE(errors.empty()) << engine::toString(errors);
        return out;
    }();
    return k;
}

TEST(LevelPlans, EveryShippedPlanMakesTheCommittedLevel) {
    int plans = 0;
    for (const auto& entry : fs::directory_iterator(CONTENT / "plans")) {
        std::string name = entry.path().stem().string();
        // order.json lies among the plans but lists level names, so it has no level of its own to
        // compare with.
        if (name == "order") continue;
        ++plans;
        Generated made = generateFromText(readFile(entry.path()), "plans/" + name + ".json", kinds());
        // A plan with errors ends the test here, while a mere difference in text below lets the
        // remaining plans be compared too.
        ASSERT_TRUE(made.errors.empty()) << engine::toString(made.errors);
        EXPECT_EQ(made.text, readFile(CONTENT / "levels" / (name + ".json"))) << name;
    }
    // Without this count, an empty plans folder would pass with nothing compared.
    EXPECT_GT(plans, 0);
}

// A browser writes 1.0 as 1 and 2.0 as 2: a plan saved by the editor must
// make the same scene data as the one written by hand.
TEST(LevelPlans, WholeNumbersWrittenWithoutAPointMakeTheSameLevel) {
    auto plan = nlohmann::json::parse(readFile(CONTENT / "plans/Meadow.json"));
    std::string byHand = generateFromText(plan.dump(), "plans/Meadow.json", kinds()).text;
    plan["pace"] = 1;
    for (auto& wave : plan["waves"])
        for (auto& figure : wave["figures"]) figure["speed"] = 2;
    // From here to the comparison only this number changes, first 2.0 and then 2. The two dumps
    // differ in that one spelling, so any difference in the results comes from it.
    plan["scenery"][2]["y"] = 2.0;
    std::string saved = generateFromText(plan.dump(), "plans/Meadow.json", kinds()).text;
    plan["scenery"][2]["y"] = 2;
    std::string written = generateFromText(plan.dump(), "plans/Meadow.json", kinds()).text;
    EXPECT_EQ(saved, written);
    // These must stand for the same values as the shipped Meadow plan: pace 1.0, speed 1.8 for its
    // figures and 1.1 for this piece of scenery. Whoever changes one of them in the plan must
    // change it here as well.
    plan["pace"] = 1.0;
    for (auto& wave : plan["waves"])
        for (auto& figure : wave["figures"]) figure["speed"] = 1.8;
    plan["scenery"][2]["y"] = 1.1;
    EXPECT_EQ(generateFromText(plan.dump(), "plans/Meadow.json", kinds()).text, byHand);
}

// One change to the Summit plan and the single error it must cause. The place changed and the
// place reported can differ: removing /waves/0/figures/0/speed is reported at waves[0].figures[0],
// since the missing field has no place of its own.
struct Fault {
    const char* name;
    const char* pointer;  // where the shipped plan is changed
    const char* value;    // the new value as JSON; empty removes it
    const char* path;     // where the fault is reported
    const char* message;  // part of the message
};

class PlanFaults : public ::testing::TestWithParam<Fault> {};

// Each case parses the plan afresh, so the changes never add up. It applies one change, generates
// from the result and expects one error and no level text.
TEST_P(PlanFaults, AreReportedWithTheirPlace) {
    const Fault& f = GetParam();
    auto plan = nlohmann::json::parse(readFile(CONTENT / "plans/Summit.json"));
    nlohmann::json::json_pointer at(f.pointer);
    // Assigning through the pointer also creates a key that is not there yet, which is how a row
    // adds an unknown field. Removal depends on the parent: /waves/2 erases index 2 of an array,
    // while /waves/0/figures/0/speed erases a key of an object.
    if (*f.value)
        plan[at] = nlohmann::json::parse(f.value);
    else if (plan[at.parent_pointer()].is_array())
        plan[at.parent_pointer()].erase(std::stoul(at.back()));
    else
        plan[at.parent_pointer()].erase(at.back());
    Generated made = generateFromText(plan.dump(), "plans/Summit.json", kinds());
    // Exactly one error: a single fault must not set off further complaints elsewhere in the plan.
    ASSERT_EQ(made.errors.size(), 1u) << engine::toString(made.errors);
    EXPECT_EQ(made.errors[0].file, "plans/Summit.json");
    EXPECT_EQ(made.errors[0].jsonPath, f.path);
    EXPECT_NE(made.errors[0].message.find(f.message), std::string::npos) << made.errors[0].message;
    EXPECT_TRUE(made.text.empty());
}

// Values are JSON text, so a string needs its own quotes inside the C++ ones. The rows lean on
// Summit having three stops: removing wave 2 leaves 2 waves for 3 stops, and stop 3 is the first
// index past the range 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Plans, PlanFaults,
    ::testing::Values(
        Fault{"UnknownKind", "/waves/1/figures/0/kind", "\"Walkr\"", "waves[1].figures[0].kind",
              "unknown figure kind 'Walkr' (there are Boss, Brute, Runner, Walker)"},
        Fault{"UnknownColour", "/waves/0/figures/1/colours/2", "\"Purple\"", "waves[0].figures[1].colours[2]",
              "expected Blue, Green, Red or Yellow"},
        Fault{"NoColours", "/waves/0/figures/1/colours", "[]", "waves[0].figures[1].colours",
              "expected 1 to 6 entries, found 0"},
        Fault{"FigureAtItsWaysEnd", "/waves/2/figures/0/at/1", "1.5", "waves[2].figures[0].at[1]", "above 1.5"},
        Fault{"StandingFigure", "/waves/0/figures/0/speed", "0", "waves[0].figures[0].speed", "above 0"},
        Fault{"NoSpeed", "/waves/0/figures/0/speed", "", "waves[0].figures[0]", "a figure needs a speed"},
        Fault{"EmptyWave", "/waves/0/figures", "[]", "waves[0].figures", "expected 1 to 32 entries"},
        Fault{"WaveMissing", "/waves/2", "", "waves", "one wave for each of the 3 stops, found 2"},
        Fault{"UnknownField", "/waves/1/barrels/0/range", "9", "waves[1].barrels[0].range", "unknown field 'range'"},
        Fault{"WallWithoutWidth", "/waves/1/walls", "[{\"at\": [1, 2]}]", "waves[1].walls[0]", "a wall needs a width"},
        Fault{"StopBehind", "/stops/1/1", "-4", "stops[1][1]", "above 0"},
        Fault{"PaceAWord", "/pace", "\"fast\"", "pace", "expected a number, found a string \"fast\""},
        Fault{"NameNotTheFile", "/name", "\"Summit2\"", "name", "its file is plans/Summit.json"},
        Fault{"NameLowerCase", "/name", "\"summit\"", "name", "a capital letter"},
        Fault{"SceneryPastTheLastStop", "/scenery/1/stop", "3", "scenery[1].stop", "0 to 2, found the number 3"},
        Fault{"UnknownScenery", "/scenery/0/kind", "\"rock\"", "scenery[0].kind", "unknown scenery"},
        Fault{"DriftOfTwo", "/finish/flowers/1/moveBy", "[1, 2]", "finish.flowers[1].moveBy", "expected 3 entries"},
        Fault{"HalfMultiplier", "/finish/flowers/0/multiplier", "2.5", "finish.flowers[0].multiplier",
              "a whole number"}),
    test_support::CaseName());

TEST(LevelPlans, MalformedJsonIsReportedWithItsLine) {
    Generated made = generateFromText("{\n \"name\": \"Summit\",\n", "plans/Summit.json", kinds());
    ASSERT_EQ(made.errors.size(), 1u);
    EXPECT_NE(made.errors[0].message.find("line 3"), std::string::npos) << made.errors[0].message;
}

TEST(LevelPlans, TheLevelListNamesOnlyPlansThereAre) {
    // The last argument is the list of plans that exist. Meadow is in it and Nowhere is not, so
    // only index 1 of the list is reported.
    auto errors =
        checkOrder(nlohmann::json::parse(R"({"levels": ["Meadow", "Nowhere"]})"), "plans/order.json", {"Meadow"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].jsonPath, "levels[1]");
    EXPECT_TRUE(checkPlans(CONTENT).empty()) << engine::toString(checkPlans(CONTENT));
}

TEST(LevelPlans, ContentWithoutPlansHasNoneToCheckButCannotBeGenerated) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder. Only levels is created in it, so there is no plans folder.
    fs::path scratch = fs::temp_directory_path() / ("popshot-levelgen-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "levels");
    EXPECT_TRUE(checkPlans(scratch).empty());
    auto errors = generateLevels(scratch, scratch);
    ASSERT_FALSE(errors.empty());
    // Only the last error is pinned to the missing order file; others may come before it.
    EXPECT_EQ(errors.back().file, "plans/order.json");
    fs::remove_all(scratch);
}

TEST(SceneText, NumbersReadBackAndKeepTheirKind) {
    struct Case {
        double value;
        const char* text;
    };
    // Whole values keep a ".0" so that they read back as floating point. The rows sit on both
    // sides of the change to exponents: 0.0001 is plain and 1e-05 is not, 1234567890123456.0 is
    // plain and 1e16 is not. 12.000000000000002 needs all its digits to read back as the same
    // double.
    for (const Case& c :
         {Case{0.0, "0.0"}, Case{12.0, "12.0"}, Case{-0.5, "-0.5"}, Case{0.1, "0.1"}, Case{0.0001, "0.0001"},
          Case{1e-05, "1e-05"}, Case{2.5e-07, "2.5e-07"}, Case{12.000000000000002, "12.000000000000002"},
          Case{1234567890123456.0, "1234567890123456.0"}, Case{1e16, "1e+16"}, Case{178.004, "178.004"}})
        EXPECT_EQ(numberText(c.value), c.text) << c.text;
    // The integer 0 and the double 0.0 stand side by side to show that each keeps its kind.
    // Nesting indents by one space, empty containers stay on one line, and the text ends in a
    // newline.
    Scene mixed = {{"a", Scene::array({0, 0.0, 2})}, {"b", Scene::object()}, {"c", Scene::array()}};
    EXPECT_EQ(sceneText(mixed), "{\n \"a\": [\n  0,\n  0.0,\n  2\n ],\n \"b\": {},\n \"c\": []\n}\n");
}

}  // namespace
}  // namespace popshot::levelgen
