/*
 * Checks how controller JSON is turned into a controller, and what is reported when it cannot be.
 * Doc puts together a small valid document from text pieces; a test replaces some of them, passes
 * the text to parseAnimatorController and examines the controller or the errors. The broken
 * documents form a table run by one parameterised test, which expects a single error at an exact
 * JSON path. The remaining tests cover track sampling, reading through a content folder and a
 * document with two faults.
 */
#include <gtest/gtest.h>
#include <string>
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_controller_loader.h"
#include "engine/serial/animator_controller_file.h"
#include "tests/support/case_name.h"

using namespace engine;

namespace {

// A controller document in pieces; each broken case swaps one piece.
struct Doc {
    // One parameter of each type, so that a case can name one where another type is required: the
    // int "mode" as a speed parameter, or the trigger "go" in a condition.
    std::string parameters = R"("go": {"type": "trigger"}, "mode": {"type": "int"}, "rate": {"type": "float"})";
    // Swing loops and Once does not, which the exitTime cases need: a transition out of Idle by
    // exitTime is an error because its clip never ends, while one out of Kick is accepted.
    std::string clips = swing + R"(, "Once": {"length": 0.5, "tracks": []})";
    std::string states = R"("Idle": {"clip": "Swing"}, "Kick": {"clip": "Once"})";
    std::string defaultState = "Idle";
    std::string transitions = "";
    // Goes in ahead of the parameters, so a value must end with its own comma, as in "stats": 1,
    // followed by a space.
    std::string extra = "";  // more top-level members

    // Static, so a case can build its clips from it while the Doc is still being initialised. The
    // second key lies exactly at the clip's length of 1, which is allowed; KeyAfterClipEnd goes
    // past it.
    static inline const std::string swing = R"("Swing": {"length": 1, "loop": true, "tracks": [
        {"part": "Arm", "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]}]}]})";
    // A clip "Once" with the given tracks, after the looping "Swing".
    static std::string onceWith(const std::string& tracks) {
        // The length is 1 here, not the 0.5 of the default Once, so keys at 0.5 and 0.2 are both
        // inside the clip and their order is the one thing wrong with them.
        return swing + R"(, "Once": {"length": 1, "tracks": [)" + tracks + "]}";
    }

    // Joins the pieces as they are, with no escaping or checking, which is what lets a case put
    // faulty JSON in. The default state is a bare name that gets its quotes here; the other pieces
    // bring their own.
    std::string text() const {
        return "{" + extra + R"("parameters": {)" + parameters + R"(}, "clips": {)" + clips + R"(}, "states": {)" +
               states + R"(}, "defaultState": ")" + defaultState + R"(", "transitions": [)" + transitions + "]}";
    }
};

TEST(ControllerLoaderTest, ReadsEveryPartOfTheFormat) {
    Doc doc;
    doc.parameters = R"("go": {"type": "trigger"}, "mode": {"type": "int", "default": 2},
                        "rate": {"type": "float", "default": 0.5})";
    // Once leaves out "loop" and gives a single track entry both position and scale keys; the
    // checks below show what becomes of each.
    doc.clips = Doc::swing + R"(, "Once": {"length": 0.5, "rootMotion": [0, 0, 2],
        "tracks": [{"part": "Body", "position": [{"time": 0.25, "value": [1, 2, 3]}],
                    "scale": [{"time": 0, "value": [1, 1, 1]}]}]})";
    doc.states = R"("Idle": {"clip": "Swing", "speed": 2, "speedParameter": "rate"}, "Kick": {"clip": "Once"})";
    // One transition for each cause (trigger, condition, exit time), and one for each way to write
    // "from": the star, a list and a single name.
    doc.transitions = R"({"from": "*", "to": "Kick", "trigger": "go"},
        {"from": ["Idle", "Kick"], "to": "Idle", "when": {"parameter": "mode", "greater": 3}},
        {"from": "Kick", "to": "Idle", "exitTime": true})";
    auto load = parseAnimatorController(doc.text(), "tests/sample.controller.json");
    ASSERT_TRUE(load.errors.empty()) << load.errors.front().toString();
    const AnimatorController& c = *load.controller;
    // The name comes from the path, without its folder and without ".controller.json".
    EXPECT_EQ(c.name, "sample");
    EXPECT_EQ(c.defaultState, "Idle");
    EXPECT_EQ(c.findParameter("mode")->intDefault, 2);
    EXPECT_FLOAT_EQ(c.findParameter("rate")->floatDefault, 0.5f);
    EXPECT_EQ(c.findParameter("go")->type, AnimatorParameterType::Trigger);

    const AnimationClip* once = c.findClip("Once");
    ASSERT_NE(once, nullptr);
    // A clip that does not mention "loop" plays once.
    EXPECT_FALSE(once->loop);
    EXPECT_EQ(once->rootMotion, Vec3(0, 0, 2));
    // The single entry for Body is split into one track per property, so two sets of keys give two
    // tracks, both for the same part.
    ASSERT_EQ(once->tracks.size(), 2u);
    EXPECT_EQ(once->tracks[0].part, "Body");
    EXPECT_EQ(once->tracks[0].property, TrackProperty::Position);
    EXPECT_EQ(once->tracks[1].property, TrackProperty::Scale);
    EXPECT_TRUE(c.findClip("Swing")->loop);

    const AnimatorState* idle = c.findState("Idle");
    EXPECT_FLOAT_EQ(idle->speed, 2);
    EXPECT_EQ(idle->speedParameter, "rate");

    ASSERT_EQ(c.transitions.size(), 3u);
    // The star is stored as an empty list, so an empty "from" stands for any state and not for
    // none.
    EXPECT_TRUE(c.transitions[0].from.empty());
    EXPECT_EQ(c.transitions[0].trigger, "go");
    EXPECT_EQ(c.transitions[1].from, (std::vector<std::string>{"Idle", "Kick"}));
    EXPECT_EQ(c.transitions[1].cause, TransitionCause::Condition);
    // The document does not say this in the condition; it follows from "mode" being declared as an
    // int.
    EXPECT_TRUE(c.transitions[1].condition.isInt);
    EXPECT_EQ(c.transitions[1].condition.comparison, Comparison::Greater);
    EXPECT_FLOAT_EQ(c.transitions[1].condition.value, 3);
    EXPECT_EQ(c.transitions[2].cause, TransitionCause::ExitTime);
}

TEST(ControllerLoaderTest, TrackSamplesLinearlyAndHoldsAtTheEnds) {
    AnimationTrack track{"Arm", TrackProperty::Position, {{0.5f, {0, 0, 0}}, {1.5f, {2, -4, 0}}}};
    EXPECT_EQ(track.sample(0), Vec3(0, 0, 0));
    // Time 1 is (1 - 0.5) / (1.5 - 0.5) = 0.5 of the way between the keys, so the value is half of
    // (2, -4, 0). Times 0 and 9 lie outside the keys and take the nearest one's value without
    // extrapolation.
    EXPECT_EQ(track.sample(1), Vec3(1, -2, 0));
    EXPECT_EQ(track.sample(9), Vec3(2, -4, 0));
}

struct BrokenCase {
    const char* name;
    std::string text;
    // Compared in full, unlike the message. Empty when the fault concerns the document as a whole,
    // such as a syntax error.
    std::string jsonPath;
    std::string message;  // part of the message
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter; the case
// name keeps a failure readable where the whole JSON text would not.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenControllerTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenControllerTest, ReportsOneErrorWithPathAndWhatWasFound) {
    const BrokenCase& c = GetParam();
    auto load = parseAnimatorController(c.text, "anim/broken.controller.json");
    // One error is enough to withhold the controller, even for an unknown key that the rest of the
    // document does not depend on.
    EXPECT_EQ(load.controller, nullptr);
    // A fault must not set off further errors. In MissingClips the state Idle names a clip that
    // cannot exist, and in LengthNotANumber Kick uses the clip with the bad length, yet only the
    // root fault is reported.
    ASSERT_EQ(load.errors.size(), 1u) << load.errors.front().toString();
    const ContentError& e = load.errors.front();
    EXPECT_EQ(e.file, "anim/broken.controller.json");
    EXPECT_EQ(e.jsonPath, c.jsonPath);
    EXPECT_NE(e.message.find(c.message), std::string::npos) << e.toString();
}

// Columns count from 1: in the first case the stray comma is the 12th character. Path indices
// count from 0, so position[1] is the second key. A name that is not a plain word is written in
// brackets and quotes, as in clips["Walk Fast"].length. Where several things are wrong at once the
// path names their common owner: transitions[0] for two causes, tracks[0] for a track without
// keys. A new case should break one thing, since the test accepts a single error.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenControllerTest,
    ::testing::Values(
        BrokenCase{"SyntaxError", R"({"clips": {,})", "", "malformed JSON at line 1, column 12"},
        BrokenCase{"NotAnObject", "[1, 2]", "", "expected a controller (a JSON object), found an array of 2"},
        BrokenCase{"UnknownTopKey", Doc{.extra = R"("stats": 1, )"}.text(), "stats",
                   "unknown key 'stats' in a controller; known keys: parameters, clips"},
        BrokenCase{"MissingClips", R"({"states": {"Idle": {"clip": "Swing"}}, "defaultState": "Idle"})", "clips",
                   "expected an object of clips by name, found nothing"},
        BrokenCase{"LengthNotANumber", Doc{.clips = Doc::swing + R"(, "Once": {"length": "one", "tracks": []})"}.text(),
                   "clips.Once.length", "expected a positive number of seconds, found a string \"one\""},
        BrokenCase{"OddClipNameIsQuotedInThePath",
                   Doc{.clips = Doc::swing + R"(, "Once": {"length": 0.5, "tracks": []}, "Walk Fast": {"length": -1,
                       "tracks": []})"}
                       .text(),
                   "clips[\"Walk Fast\"].length", "found the number -1"},
        BrokenCase{"ZeroLength", Doc{.clips = Doc::swing + R"(, "Once": {"length": 0, "tracks": []})"}.text(),
                   "clips.Once.length", "found the number 0"},
        BrokenCase{"KeysOutOfOrder",
                   Doc{.clips = Doc::onceWith(R"({"part": "Arm", "position": [
                           {"time": 0.5, "value": [0, 0, 0]}, {"time": 0.2, "value": [0, 1, 0]}]})")}
                       .text(),
                   "clips.Once.tracks[0].position[1].time", "found the number 0.2"},
        BrokenCase{"KeyAfterClipEnd",
                   Doc{.clips = Doc::onceWith(R"({"part": "Arm", "scale": [{"time": 2, "value": [1, 1, 1]}]})")}.text(),
                   "clips.Once.tracks[0].scale[0].time", "clip length 1"},
        BrokenCase{"ValueOfTwoNumbers",
                   Doc{.clips = Doc::onceWith(R"({"part": "Arm", "rotation": [{"time": 0, "value": [1, 2]}]})")}.text(),
                   "clips.Once.tracks[0].rotation[0].value", "expected an array of three numbers [x, y, z]"},
        BrokenCase{"TrackWithoutKeys", Doc{.clips = Doc::onceWith(R"({"part": "Arm"})")}.text(), "clips.Once.tracks[0]",
                   "expected keys under position, rotation or scale, found none"},
        BrokenCase{"TrackWithoutPart",
                   Doc{.clips = Doc::onceWith(R"({"position": [{"time": 0, "value": [0, 0, 0]}]})")}.text(),
                   "clips.Once.tracks[0].part", "found nothing"},
        BrokenCase{"StateWithUnknownClip",
                   Doc{.states = R"("Idle": {"clip": "Swing"}, "Kick": {"clip": "Onse"})"}.text(), "states.Kick.clip",
                   "expected the name of a clip, found a string \"Onse\""},
        BrokenCase{
            "SpeedParameterNotAFloat",
            Doc{.states = R"("Idle": {"clip": "Swing", "speedParameter": "mode"}, "Kick": {"clip": "Once"})"}.text(),
            "states.Idle.speedParameter", "expected the name of a float parameter"},
        BrokenCase{"UnknownParameterType", Doc{.parameters = R"("go": {"type": "bool"})"}.text(), "parameters.go.type",
                   "found a string \"bool\""},
        BrokenCase{"IntDefaultNotWhole", Doc{.parameters = R"("mode": {"type": "int", "default": 1.5})"}.text(),
                   "parameters.mode.default", "expected a whole number"},
        BrokenCase{"UnknownDefaultState", Doc{.defaultState = "Rest"}.text(), "defaultState",
                   "found a string \"Rest\""},
        BrokenCase{"TransitionToUnknownState",
                   Doc{.transitions = R"({"from": "*", "to": "Jump", "trigger": "go"})"}.text(), "transitions[0].to",
                   "found a string \"Jump\""},
        BrokenCase{"TransitionFromUnknownState",
                   Doc{.transitions = R"({"from": ["Idle", "Jump"], "to": "Kick", "trigger": "go"})"}.text(),
                   "transitions[0].from[1]", "expected the name of a state"},
        BrokenCase{"UndeclaredTrigger", Doc{.transitions = R"({"from": "*", "to": "Kick", "trigger": "jump"})"}.text(),
                   "transitions[0].trigger", "expected the name of a trigger parameter, found a string \"jump\""},
        BrokenCase{"TwoCauses",
                   Doc{.transitions = R"({"from": "Kick", "to": "Idle", "trigger": "go", "exitTime": true})"}.text(),
                   "transitions[0]", "expected exactly one of trigger, when and exitTime, found several"},
        BrokenCase{"ConditionWithoutComparison",
                   Doc{.transitions = R"({"from": "*", "to": "Kick", "when": {"parameter": "mode"}})"}.text(),
                   "transitions[0].when", "found none"},
        BrokenCase{
            "IntConditionOnFraction",
            Doc{.transitions = R"({"from": "*", "to": "Kick", "when": {"parameter": "mode", "equals": 1.5}})"}.text(),
            "transitions[0].when.equals", "expected a whole number"},
        BrokenCase{"ConditionOnTrigger",
                   Doc{.transitions = R"({"from": "*", "to": "Kick", "when": {"parameter": "go", "less": 1}})"}.text(),
                   "transitions[0].when.parameter", "expected the name of an int or float parameter"},
        BrokenCase{"ExitTimeFromLoopingClip",
                   Doc{.transitions = R"({"from": "Idle", "to": "Kick", "exitTime": true})"}.text(),
                   "transitions[0].exitTime", "the state \"Idle\" with a looping clip"},
        BrokenCase{"ExitTimeFromAnyState",
                   Doc{.transitions = R"({"from": "*", "to": "Idle", "exitTime": true})"}.text(), "transitions[0].from",
                   "expected named states for an exitTime transition"}),
    test_support::CaseName());

// A file that cannot be read comes back as an ordinary load error and not as an exception. The
// error gives the path as it was asked for, without the content folder in front.
TEST(ControllerLoaderTest, FileReaderNamesTheMissingFile) {
    auto load = serial::readAnimatorController(serial::ContentDir("/nonexistent/dir"), "anim/ghost.controller.json");
    EXPECT_EQ(load.controller, nullptr);
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_EQ(load.errors.front().file, "anim/ghost.controller.json");
    EXPECT_NE(load.errors.front().message.find("cannot be read"), std::string::npos) << load.errors.front().message;
}

TEST(ControllerLoaderTest, FileReaderReadsThroughTheContentFolder) {
    serial::ContentDir content;
    // The text is registered under its path, so nothing has to exist on disk. It is an unchanged
    // Doc, which also proves that the default pieces are valid by themselves; the broken cases
    // rest on that, as otherwise their error could come from a piece they did not touch.
    content.addFile("anim/held.controller.json", Doc{}.text());
    auto load = serial::readAnimatorController(content, "anim/held.controller.json");
    for (const auto& e : load.errors) ADD_FAILURE() << e.toString();
    ASSERT_NE(load.controller, nullptr);
    EXPECT_EQ(load.controller->name, "held");
}

// Two unrelated faults, a negative length and a number in place of a clip name, must both appear
// after a single parse, so reading goes on past the first. This differs from a consequence of a
// fault: Kick fails here through its own value and not because Once is broken.
TEST(ControllerLoaderTest, ReportsEveryProblemOfAFileAtOnce) {
    auto load = parseAnimatorController(Doc{.clips = Doc::swing + R"(, "Once": {"length": -1, "tracks": []})",
                                            .states = R"("Idle": {"clip": "Swing"}, "Kick": {"clip": 3})"}
                                            .text(),
                                        "x.controller.json");
    // Stops the test before the indexing below if an error is missing.
    ASSERT_EQ(load.errors.size(), 2u);
    // The order is part of the check: problems in clips come before those in states.
    EXPECT_EQ(load.errors[0].jsonPath, "clips.Once.length");
    EXPECT_EQ(load.errors[1].jsonPath, "states.Kick.clip");
}

}  // namespace
