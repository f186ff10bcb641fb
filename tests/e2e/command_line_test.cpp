// The program's answers to bad command lines, unreadable files and broken
// content: a non-zero exit and one line on standard error saying what.
#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include "tests/e2e/popshot_run.h"
#include "tests/support/game_fixture.h"

namespace popshot::testing {
namespace {

// Opens in binary mode so that the bytes on disk are exactly those in `text`, with no newline
// translation; several tests depend on the exact line count or size. The temporary stream is
// destroyed at the end of the statement, which flushes and closes the file, so a program started
// on the next line sees it whole. An existing file is replaced, and the parent folder must already
// exist.
void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// One refused command line. `args` is the whole argument list, and `says` is matched anywhere in
// the error line, so a case can leave out the parts that don't matter to it.
struct BadRun {
    std::vector<std::string> args;
    std::string says;  // a part of the error line
};

// Runs each refused command line as its own process and demands the same shape of answer: a
// non-zero status, nothing on standard output and one line on standard error that starts with the
// program's name.
TEST(CommandLine, EveryBadRunStopsWithOneLine) {
    TempDir dir;
    const std::string d = dir.path().string();
    write(dir.path() / "bad_json.jsonl", "{\"t\": 0, \"type\": \"tap\", \"x\": 1, \"y\": 2}\n{\"t\": 1, \"type\"\n");
    // Each event is fine by itself; the fault is the step from t = 2 back to t = 1, so it is
    // reported at the second line.
    write(dir.path() / "backwards.jsonl",
          "{\"t\": 2, \"type\": \"tap\", \"x\": 1, \"y\": 2}\n{\"t\": 1, \"type\": \"tap\", \"x\": 1, \"y\": 2}\n");
    write(dir.path() / "bad_type.jsonl", "{\"t\": 0, \"type\": \"swipe\", \"x\": 1, \"y\": 2}\n");
    // A `down` event with `y` but no `x`, so the error has to name the absent field and not the
    // type.
    write(dir.path() / "no_x.jsonl", "{\"t\": 0, \"type\": \"down\", \"y\": 2}\n");
    // The last case asks for a data folder below this path. As it is a plain file, making the
    // folder fails with the system's "Not a directory".
    write(dir.path() / "file_in_the_way", "a file where the data folder should go");
    write(dir.path() / "bad_frame.jsonl", "{\"t\": 0, \"frame\": -4, \"type\": \"down\", \"x\": 1, \"y\": 2}\n");
    // The shared start of the headless cases. The data folder lies inside the test's temporary
    // folder, so no case touches a player's real data.
    const std::vector<std::string> h = {"--headless", "--data-dir", d + "/data"};
    // Copies the common flags before adding to them, so each case begins from the same three
    // arguments and nothing leaks from one row into the next.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = h;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // Rows without `with` leave out `--headless` because their error depends on it: a headless run
    // answers `--window` with a message of its own, for example. Several numbers catch values that
    // would look valid after wrapping: 4294967297 is 2^32 + 1 and -4294967295 is 1 - 2^32, and
    // both become 1 in 32 bits, so the range has to be checked before narrowing.
    // 18446744073709551616 is 2^64, one past the largest seed. 1e39 is too big for a float and
    // 1e400 even for a double, yet both must be reported as out of range and not as "expects a
    // number".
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
        {with({"--seed", "18446744073709551616"}), "--seed must be at most 18446744073709551615"},
        {with({"--seed", "-99999999999999999999"}), "--seed must be at least 0"},
        {with({"--seed", "+3"}), "--seed expects a whole number"},
        {with({"--screen", "1080"}), "--screen expects WxH"},
        {with({"--screen", "0x1920"}), "--screen must be at least 1"},
        {with({"--screen", "4294967297x1"}), "--screen must be at most 2147483647, got '4294967297'"},
        {with({"--screen", "1x-4294967295"}), "--screen must be at least 1, got '-4294967295'"},
        {{"--window", "540"}, "--window expects WxH"},
        {{"--window", "0x960"}, "--window must be at least 1"},
        {{"--window", "540x16385"}, "--window must be at most 16384, got '16385'"},
        {{"--window", "540x960", "--fullscreen"}, "--window and --fullscreen cannot be used together"},
        {with({"--window", "540x960"}), "a headless run takes --screen WxH"},
        {{"--render-scale", "0.4"}, "--render-scale must be at least 0.5, got '0.4'"},
        {{"--render-scale", "1.5"}, "--render-scale must be at most 1, got '1.5'"},
        {{"--render-scale", "half"}, "--render-scale expects a number, got 'half'"},
        {with({"--render-scale", "0.5"}), "a headless run draws nothing"},
        {with({"--levels", "0", "--bot"}), "--levels must be at least 1"},
        {with({"--levels", "2147483648", "--bot"}), "--levels must be at most 2147483647, got '2147483648'"},
        {with({"--levels", "4294967297", "--bot"}), "--levels must be at most 2147483647, got '4294967297'"},
        {with({"--frames", "9223372036854775808"}), "--frames must be at most 9223372036854775807"},
        {with({"--seconds", "1e39"}), "--seconds must be at most 3.40282e+38, got '1e39'"},
        {with({"--seconds", "1e400"}), "--seconds must be at most"},
        {with({"--fps", "nan"}), "--fps expects a number"},
        {with({"--monkey", "0"}), "--monkey must be at least 1"},
        {with({"--monkey", "18446744073709551616"}), "--monkey must be at most 9223372036854775807"},
        {with({"--bot", "--monkey", "5"}), "cannot be used together"},
        {with({"--bot", "--script", d + "/backwards.jsonl"}), "cannot be used together"},
        {{"--monkey", "10"}, "need --headless"},
        {{"--stats"}, "need --headless"},
        {{"validate", "a", "b"}, "validate takes at most one directory"},
        {{"validate", "--play", "a", "b"}, "validate takes at most one directory"},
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
        {{"validate", d + "/nowhere"}, "or pass popshot validate DIR ("},
        {with({"--content", d + "/nowhere"}), "or pass --content DIR ("},
        // A flag where a value belongs: the value was left out.
        {with({"--record", "--stats", "--frames", "10"}), "--record needs a value, got the flag '--stats'"},
        {{"--data-dir", "--bot"}, "--data-dir needs a value, got the flag '--bot'"},
        {with({"--trace", "--seed", "3"}), "--trace needs a value, got the flag '--seed'"},
        {with({"--seconds", "--frames", "3"}), "--seconds needs a value, got the flag '--frames'"},
        // Numbers are decimal, with nothing around them.
        {with({"--seconds", " 5"}), "--seconds expects a number, got ' 5'"},
        {with({"--seconds", "5 "}), "--seconds expects a number, got '5 '"},
        {with({"--seconds", "0x10"}), "--seconds expects a number, got '0x10'"},
        {with({"--seconds", "+5"}), "--seconds expects a number, got '+5'"},
        {with({"--seconds", "infinity"}), "--seconds expects a number, got 'infinity'"},
        {with({"--fps", "6,5"}), "--fps expects a number, got '6,5'"},
        {with({"--seconds", "."}), "--seconds expects a number, got '.'"},
        {with({"--seconds", "1e"}), "--seconds expects a number, got '1e'"},
        {with({"--seconds", "-e5"}), "--seconds expects a number, got '-e5'"},
        {with({"--frames", " 5"}), "--frames expects a whole number, got ' 5'"},
        {with({"--frames", "0x10"}), "--frames expects a whole number, got '0x10'"},
        {with({"--seed", "1e3"}), "--seed expects a whole number, got '1e3'"},
        {with({"--screen", "1080 x1920"}), "--screen expects a whole number, got '1080 '"},
        {{"--headless", "--data-dir", d + "/file_in_the_way/data"},
         "cannot make the data folder " + d + "/file_in_the_way/data: Not a directory"},
    };
    // One process per row. The checks on status, output and text are EXPECTs, so a wrong message
    // in one row doesn't hide the rows after it.
    for (const BadRun& c : cases) {
        std::string shown;
        // Joins the arguments into the trace text, so that a failure shows which command line
        // caused it; the checks below are the same for all rows.
        for (auto& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        RunResult r = runPopshot(c.args);
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(r.out, "");
        std::vector<std::string> err = lines(r.err);
        // An ASSERT, because `err[0]` is read next and would be out of range if the program had
        // printed nothing. A wrong line count therefore ends the whole test at this row.
        ASSERT_EQ(err.size(), 1u) << r.err;
        // `rfind` with start position 0 can match at the very beginning and nowhere else, which
        // makes this a prefix test.
        EXPECT_EQ(err[0].rfind("popshot: ", 0), 0u) << err[0];
        EXPECT_NE(err[0].find(c.says), std::string::npos) << err[0];
    }
}

// The ends of each range are taken as they are.
TEST(CommandLine, TheEndsOfEachRangeAreAccepted) {
    // The cases run one after another and share one data folder, so a later run finds whatever an
    // earlier one left there.
    TempDir dir;
    // Each row is one flag and its value; the loop reads `c[0]` and `c[1]`, so a row must hold
    // both. The `--seconds` rows cover number spellings as well as size: 0.05 and 5e-2 are the
    // same length, ".5" has no digit before the point, and "2.E+1" has none after it and means 20.
    const std::vector<std::vector<std::string>> cases = {
        {"--seed", "18446744073709551615"},
        {"--seed", "0"},
        {"--levels", "2147483647"},
        {"--screen", "1x1"},
        {"--fps", "1000"},
        {"--seconds", "0.05"},
        {"--seconds", "5e-2"},
        {"--seconds", ".5"},
        {"--seconds", "2.E+1"},
        {"--trace", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0] + " " + c[1]);
        std::vector<std::string> args = {"--headless", "--data-dir", (dir.path() / "data").string()};
        args.insert(args.end(), c.begin(), c.end());
        // Three frames keep the run short. The `--seconds` rows set their own length, and adding
        // `--frames` to them would be refused, as the two flags can't be used together.
        if (c[0] != "--seconds") args.insert(args.end(), {"--frames", "3"});
        RunResult r = runPopshot(args);
        EXPECT_EQ(r.status, 0);
        // Accepted values must cause no warning either. Standard output is left unchecked here.
        EXPECT_EQ(r.err, "");
    }
}

// Checks the two rules of `--bot-skill`: its value must be one of the names listed in the error,
// and `--bot` must be there too.
TEST(CommandLine, ABotSkillIsOneOfThreeAndNeedsTheBot) {
    TempDir dir;
    const std::string d = (dir.path() / "data").string();
    // The last three rows give a valid skill without `--bot`: alone, beside `--monkey`, and
    // outside a headless run. All three must get the same answer, so the missing bot is reported
    // ahead of any complaint about the missing `--headless`.
    const std::vector<BadRun> cases = {
        {{"--headless", "--data-dir", d, "--bot", "--bot-skill", "expert"},
         "--bot-skill expects best, casual, spray or person, got 'expert'"},
        {{"--headless", "--data-dir", d, "--bot", "--bot-skill"}, "--bot-skill needs a value"},
        {{"--headless", "--data-dir", d, "--bot-skill", "casual"}, "--bot-skill needs --bot"},
        {{"--headless", "--data-dir", d, "--bot-skill", "spray", "--monkey", "5"}, "--bot-skill needs --bot"},
        {{"--data-dir", d, "--bot-skill", "best"}, "--bot-skill needs --bot"},
    };
    for (const BadRun& c : cases) {
        SCOPED_TRACE(c.says);
        RunResult r = runPopshot(c.args);
        // Stricter than the table of bad runs above, which takes any non-zero status. A misused
        // flag gives 2, whereas the content tests below expect 1 for content that is refused.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        std::vector<std::string> err = lines(r.err);
        ASSERT_EQ(err.size(), 1u) << r.err;
        EXPECT_NE(err[0].find(c.says), std::string::npos) << err[0];
    }
}

// Help that was asked for is a success: it goes to standard output with status 0, and standard
// error stays empty.
TEST(CommandLine, HelpListsTheHeadlessFlagsAndWhenLevelsStop) {
    RunResult r = runPopshot({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Looks for each name as plain text anywhere in the output, so the order and layout of the
    // help can change freely.
    for (const char* flag :
         {"--seconds", "--frames",     "--fps",    "--seed",       "--data-dir",     "--screen", "--script",
          "--bot",     "--bot-skill",  "--monkey", "--levels",     "--trace",        "--record", "validate",
          "--content", "--fullscreen", "--window", "--screenshot", "--render-scale", "--help"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
    // This phrase and the next are matched word for word. They tell the reader when a run with
    // `--levels` ends and that script, bot and monkey are alternatives, so rewording the help
    // means changing them here too.
    EXPECT_NE(r.out.find("result panel of the N-th outcome"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[--script FILE | --bot [--bot-skill K] | --monkey N]"), std::string::npos) << r.out;
}

// Puts a newline after each line, the last included, so a closing code fence can be appended
// directly and lands on its own line. An empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The usage at the top of --help is the one the README and the headless
// page show, line for line, and each flag it names is explained there.
TEST(CommandLine, TheDocsShowTheUsageOfHelp) {
    RunResult r = runPopshot({"--help"});
    std::vector<std::string> usage;  // without "usage: " and its indent
    // The usage block ends at the first empty line of the help; the explanations after it are not
    // part of what the docs must quote.
    for (const std::string& line : lines(r.out)) {
        if (line.empty()) break;
        // Cuts 7 characters from each line: "usage: " from the first, and from the others an
        // indent of the same width. A usage line shorter than that would make `substr` throw.
        usage.push_back(line.substr(std::string("usage: ").size()));
    }
    // Guards the comparisons below against a help text whose layout has changed so much that
    // almost nothing was collected.
    ASSERT_GE(usage.size(), 4u) << r.out;
    // Builds a predicate for `find_if`. The inner lambda captures `prefix` by value because it
    // outlives the call that made it; a reference would dangle.
    auto startsWith = [](const std::string& prefix) {
        return [prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; };
    };
    // The headless form: its first line and the ones that go on with it.
    auto first = std::find_if(usage.begin(), usage.end(), startsWith("popshot --headless"));
    // Takes the lines from `first` up to the next one that begins a new form with "popshot ".
    // Continuation lines are indented and so stay in the range. When no headless form was found,
    // `first` is the end, and the conditional avoids stepping past it with `first + 1`; the range
    // is then empty and the ASSERT below reports it.
    std::vector<std::string> headless(
        first, first == usage.end() ? first : std::find_if(first + 1, usage.end(), startsWith("popshot ")));
    ASSERT_FALSE(headless.empty()) << r.out;
    const std::string readme = readFile(std::filesystem::path(POPSHOT_SOURCE_DIR) / "README.md");
    const std::string page = readFile(std::filesystem::path(POPSHOT_SOURCE_DIR) / "docs" / "headless.md");
    // Searching with both fences attached means the code block must hold exactly the usage and
    // nothing else; one extra or missing line in the README fails.
    EXPECT_NE(readme.find("```\n" + joined(usage) + "```"), std::string::npos) << "README.md should show\n"
                                                                               << joined(usage);
    // The headless page shows the headless form and then the `--help` line in one block, so that
    // line is added by hand before the closing fence.
    EXPECT_NE(page.find("```\n" + joined(headless) + "popshot --help\n```"), std::string::npos)
        << "docs/headless.md should show\n"
        << joined(headless);
    // A set, because the help can name a flag several times and each needs one check.
    std::set<std::string> flags;
    // Walks through the help from one "--" to the next, going on 2 characters after each find so
    // that the same dashes are not found again.
    for (size_t at = r.out.find("--"); at != std::string::npos; at = r.out.find("--", at + 2)) {
        // A flag name runs on over lower-case letters and hyphens, so "--bot-skill K" gives
        // "--bot-skill". If the help ends with a flag, `end` is `npos`, and `substr` clamps the
        // huge length to the end of the text.
        size_t end = r.out.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at + 2);
        flags.insert(r.out.substr(at, end - at));
    }
    // Looks for the flag right after an opening backtick. The closing one is not required, so a
    // mention together with its value, such as `--seed N`, counts as well.
    for (const std::string& f : flags)
        EXPECT_TRUE(readme.find("`" + f) != std::string::npos || page.find("`" + f) != std::string::npos)
            << f << " is not explained in README.md or docs/headless.md";
}

// A copy of the real content with two files that are not JSON.
struct BrokenContent {
    // Must be declared before `content`, whose initialiser calls `dir.path()`: members are
    // initialised in the order of declaration.
    TempDir dir;
    std::filesystem::path content = dir.path() / "content";
    // The bare names of the two broken files, in sorted order. The tests compare them with the
    // first and second error line.
    std::string first, last;
    BrokenContent() {
        std::filesystem::copy(std::filesystem::path(POPSHOT_SOURCE_DIR) / "content", content,
                              std::filesystem::copy_options::recursive);
        std::vector<std::filesystem::path> files;
        // `Main.json` is passed over, so the two files broken here are never the one that the
        // headless test below overwrites for itself.
        for (auto& e : std::filesystem::recursive_directory_iterator(content))
            if (e.path().extension() == ".json" && e.path().filename() != "Main.json") files.push_back(e.path());
        // A directory iterator promises no order. Sorting the full paths fixes which files get
        // broken and which of them is expected first in the error list.
        std::sort(files.begin(), files.end());
        // An EXPECT, because GoogleTest's ASSERT macros return from the function and can't be used
        // in a constructor.
        EXPECT_GE(files.size(), 2u);
        first = files.front().filename().string();
        last = files.back().filename().string();
        write(files.front(), "{\"oops\": ");
        write(files.back(), "[1, 2,");
    }
};

// With no directory given, `validate` checks the content it finds by default. This also backs the
// tests below: they start from a copy of the shipped content, and their error counts hold only if
// that content has no faults.
TEST(Validate, TheRealContentPasses) {
    RunResult r = runPopshot({"validate"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("all content is valid"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

// Exactly two lines for two broken files: the first doesn't stop validation, and files that refer
// to the broken ones add no errors of their own.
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

// Unlike `validate`, a run prints one line however many files are broken; here there are three.
TEST(Validate, AHeadlessRunOnBrokenContentStopsWithOneLine) {
    BrokenContent broken;
    TempDir data;
    // Well-formed JSON with a number where the list of objects belongs. The error must name this
    // scene although two other files can't even be parsed.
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
    // Describes the case in the failure trace; it takes no part in the checks.
    const char* what;
    // Gets the root of a fresh copy of the content and damages it in place.
    std::function<void(const std::filesystem::path& content)> breakIt;
    // Compared as a whole line, not as a fragment. The game's own line is this text behind a fixed
    // prefix.
    std::string error;  // the line validation prints
};

// Makes JSON text and not a `json` value; a depth of 2 gives "[[]]".
std::string nestedArrays(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Reads, changes and writes back a JSON file of the content.
void editJson(const std::filesystem::path& file, const std::function<void(nlohmann::json&)>& edit) {
    // `parse` throws on malformed text, so this works only on files that are still valid JSON. The
    // file is rewritten in compact form, so its layout is lost but its data is kept.
    nlohmann::json j = nlohmann::json::parse(readFile(file));
    edit(j);
    write(file, j.dump());
}

// The index of the child (or top object) named `name`.
size_t indexOf(const nlohmann::json& list, const std::string& name) {
    // Returns the first match. An entry without a name counts as having an empty one, so it is
    // skipped and causes no error.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].value("name", "") == name) return i;
    // Throws instead of returning an index past the end, so renamed shipped content stops the test
    // here and not with a puzzling mismatch later.
    throw std::runtime_error("no object named " + name);
}

// Meadow's first wave, its first enemy, and the JSON paths the loader gives them.
struct MeadowWave {
    // Holds the whole level file. It must stay declared before `wave`, which is initialised by
    // searching it.
    nlohmann::json level;
    size_t wave, enemy;
    explicit MeadowWave(const std::filesystem::path& content)
        : level(nlohmann::json::parse(readFile(content / "levels/Meadow.json"))),
          wave(indexOf(level["objects"][0]["children"], "Wave1")) {
        // A child with a `prefab` key counts as an enemy; other children of the wave are passed
        // over. The search relies on the wave having at least one such child.
        const nlohmann::json& children = waveJson()["children"];
        enemy = 0;
        while (!children[enemy].contains("prefab")) ++enemy;
    }
    // Returns a reference into `level`, as `enemyJson` does, so changes made through either one
    // are written out by `save`.
    nlohmann::json& waveJson() { return level["objects"][0]["children"][wave]; }
    nlohmann::json& enemyJson() { return waveJson()["children"][enemy]; }
    // Finds the index by name in the given content instead of fixing a number, so expected errors
    // stay right when objects of the level are reordered. For a wave at index 3 it gives
    // "objects[0].children[3]".
    static std::string wavePath(const std::filesystem::path& content) {
        MeadowWave m(content);
        return "objects[0].children[" + std::to_string(m.wave) + "]";
    }
    static std::string enemyPath(const std::filesystem::path& content) {
        MeadowWave m(content);
        return wavePath(content) + ".children[" + std::to_string(m.enemy) + "]";
    }
    void save(const std::filesystem::path& content) const { write(content / "levels/Meadow.json", level.dump()); }
};

// Expected paths are worked out from this untouched folder, since the table of cases is built
// before any copy exists. The tests write to copies and never here.
const std::filesystem::path SHIPPED = std::filesystem::path(POPSHOT_SOURCE_DIR) / "content";

// Puts `value` in place of the fields of the first component of levels/Meadow.json.
void replaceMeadowFields(const std::filesystem::path& content, const std::string& value) {
    nlohmann::json level = nlohmann::json::parse(readFile(content / "levels/Meadow.json"));
    // A marker string that is replaced in the dumped text. This lets `value` be raw JSON of any
    // depth without first being built as a tree.
    level["objects"][0]["components"][0]["fields"] = "PLACEHOLDER";
    std::string out = level.dump();
    // 13 is the 11 letters of the marker and its two quotes. The quotes have to go too, or `value`
    // would end up inside a string.
    out.replace(out.find("\"PLACEHOLDER\""), 13, value);
    write(content / "levels/Meadow.json", out);
}

// Each case damages a fresh copy in one way and then runs both `validate` and a headless game on
// it. Both must exit with 1 and give the same text, so the game can't refuse content with a reason
// that validation doesn't show.
TEST(Validate, ContentTheGameCannotPlayIsRefusedByValidationAndByTheGame) {
    // Outlives the loop over the cases and lies apart from their content folders, so the moved
    // level still exists at the link's target while the two programs run.
    TempDir outside;
    const std::vector<Unplayable> cases = {
        {"a million nested arrays in a component's fields",
         [](const std::filesystem::path& content) {
             replaceMeadowFields(content, "{\"player\": " + nestedArrays(1'000'000) + "}");
         },
         "levels/Meadow.json: objects[0].components[0].fields.player" +
             [] {
                 // The path stops at the first value past the limit. The root, `objects`, its
                 // entry, `components`, its entry, `fields` and the `player` array make 7 levels,
                 // and 250 steps of "[0]" lead to level 257, one more than the 256 allowed.
                 std::string deeper;
                 for (int i = 0; i < 250; ++i) deeper += "[0]";
                 return deeper;
             }() +
             ": arrays and objects are nested more than 256 levels deep"},
        {"no level to play",
         [](const std::filesystem::path& content) {
             nlohmann::json main = nlohmann::json::parse(readFile(content / "scenes/Main.json"));
             // Finds the object by name, while the expected error has its fixed place,
             // `objects[4]`. Reordering the top objects of the main scene means updating the
             // messages that contain it.
             for (auto& object : main["objects"])
                 if (object.value("name", "") == "Game")
                     object["components"][0]["fields"]["levels"] = nlohmann::json::array();
             write(content / "scenes/Main.json", main.dump());
         },
         "scenes/Main.json: objects[4].components[0].fields.levels: the game needs at least one level"},
        {"a level linked from outside the content folder",
         [&outside](const std::filesystem::path& content) {
             // The level is moved out and a link with the old name is left behind, so the file can
             // still be read; it is refused for where it leads. The expected text uses the
             // canonical folder because the temporary path may itself contain links.
             std::filesystem::rename(content / "levels/Meadow.json", outside.path() / "Meadow.json");
             std::filesystem::create_symlink(outside.path() / "Meadow.json", content / "levels/Meadow.json");
         },
         "levels/Meadow.json: leads outside the content folder, to " +
             std::filesystem::canonical(outside.path()).string() + "/Meadow.json; content files must lie inside it"},
        {"a barrel of 50,000 fragments",
         [](const std::filesystem::path& content) {
             editJson(content / "prefabs/Barrel.json",
                      [](nlohmann::json& j) { j["objects"][0]["components"][2]["fields"]["fragmentCount"] = 50000; });
         },
         "prefabs/Barrel.json: objects[0].components[2].fields.fragmentCount: must be from 1 to 64, found 50000"},
        {"a wave of 30 enemies",
         [](const std::filesystem::path& content) {
             MeadowWave m(content);
             // A copy, not a reference: `push_back` on the children may move the array's elements,
             // and the original would move with them.
             nlohmann::json enemy = m.enemyJson();
             // Without this, all the added enemies would carry the same id, a second fault beside
             // the size of the wave.
             enemy.erase("id");
             nlohmann::json& children = m.waveJson()["children"];
             // Counts again after each addition, looking at the children with a prefab. The total
             // thus comes to exactly 30, the number in the expected error, however many enemies
             // the shipped wave has.
             auto enemies = [&] { return std::count_if(children.begin(), children.end(), [](const nlohmann::json& c) { return c.contains("prefab"); }); };
             while (enemies() < 30) children.push_back(enemy);
             m.save(content);
         },
         "levels/Meadow.json: " + MeadowWave::wavePath(SHIPPED) +
             ": wave 'Wave1' has 30 enemies; a wave may have at most 24"},
        {"a level without waves",
         [](const std::filesystem::path& content) {
             editJson(content / "levels/Meadow.json", [](nlohmann::json& j) {
                 // The wave objects stay in the level but lose their components, and with them
                 // what makes them a wave.
                 for (auto& child : j["objects"][0]["children"])
                     if (child.value("name", "").starts_with("Wave")) child["components"] = nlohmann::json::array();
             });
         },
         "levels/Meadow.json: objects[0].components[0].fields: a level needs at least one wave (an active Stage "
         "with enemies under it) or a finish stage"},
        {"a route without a shooting stop",
         [](const std::filesystem::path& content) {
             editJson(content / "levels/Meadow.json", [](nlohmann::json& j) {
                 auto& route = j["objects"][0]["children"][indexOf(j["objects"][0]["children"], "PlayerPath")];
                 // Turns each shooting stop into a middle point and keeps the number of waypoints,
                 // so what is wrong is 0 stops for 2 waves and not a shortened route. The double
                 // braces make a JSON object with one key.
                 for (auto& point : route["children"])
                     if (point["components"][0]["fields"].value("isShooting", false))
                         point["components"][0]["fields"] = {{"isMiddle", true}};
             });
         },
         "levels/Meadow.json: objects[0].children[" +
             std::to_string(indexOf(nlohmann::json::parse(readFile(SHIPPED / "levels/Meadow.json"))["objects"][0]["children"],
                                    "PlayerPath")) +
             "]: the player's route has 0 shooting stops (the first and last waypoints aside) for 2 waves; it needs "
             "one stop per wave"},
        {"every waypoint a stop",
         [](const std::filesystem::path& content) {
             editJson(content / "levels/Meadow.json", [](nlohmann::json& j) {
                 auto& route = j["objects"][0]["children"][indexOf(j["objects"][0]["children"], "PlayerPath")];
                 // Replaces the flags of the first waypoint too, so it loses `isStart`. The error
                 // is therefore about `children[0]` and not about the number of stops.
                 for (auto& point : route["children"]) point["components"][0]["fields"] = {{"isShooting", true}};
             });
         },
         "levels/Meadow.json: objects[0].children[" +
             std::to_string(indexOf(nlohmann::json::parse(readFile(SHIPPED / "levels/Meadow.json"))["objects"][0]["children"],
                                    "PlayerPath")) +
             "].children[0]: the first waypoint of the player's route is where the player waits for the start: it "
             "needs isStart and none of isShooting, isMiddle and isEnd"},
        {"an enemy at x = 1e30",
         [](const std::filesystem::path& content) {
             MeadowWave m(content);
             // 1e30 still fits in a float, so it is the coordinate limit of 100000 that has to
             // catch it. Compare the animation speed of 1e39 below, which fails as a number.
             m.enemyJson()["transform"]["position"][0] = 1e30;
             m.save(content);
         },
         "levels/Meadow.json: " + MeadowWave::enemyPath(SHIPPED) +
             ".transform.position: each coordinate must be from -100000 to 100000, found 1e+30"},
        {"an enemy scaled 1e30",
         [](const std::filesystem::path& content) {
             MeadowWave m(content);
             m.enemyJson()["transform"]["scale"] = 1e30;
             m.save(content);
         },
         "levels/Meadow.json: " + MeadowWave::enemyPath(SHIPPED) +
             ".transform.scale: the size on each axis (mirrored or not) must be from 0.001 to 10000, found 1e+30"},
        {"an enemy walking at 1e38",
         [](const std::filesystem::path& content) {
             MeadowWave m(content);
             // Indexing a `json` object with a missing key creates it, so this works whether or
             // not the enemy already overrides `PathFollower`.
             m.enemyJson()["overrides"]["PathFollower"]["forwardSpeed"] = 1e38;
             m.save(content);
         },
         "levels/Meadow.json: " + MeadowWave::enemyPath(SHIPPED) +
             ".overrides.PathFollower.forwardSpeed: must be from 0 to 30, found 1e+38"},
        {"a ball that meets nothing",
         [](const std::filesystem::path& content) {
             editJson(content / "prefabs/Ball.json",
                      [](nlohmann::json& j) { j["objects"][0]["components"][0]["fields"]["radius"] = 0; });
         },
         "prefabs/Ball.json: objects[0].components[0].fields.radius: must be from 0.001 to 1000, found 0"},
        {"a negative ball radius, which every figure's balls depend on",
         [](const std::filesystem::path& content) {
             editJson(content / "prefabs/Ball.json",
                      [](nlohmann::json& j) { j["objects"][0]["components"][0]["fields"]["radius"] = -0.5; });
         },
         "prefabs/Ball.json: objects[0].components[0].fields.radius: must be from 0.001 to 1000, found -0.5"},
        {"a truncated face texture, which every figure's balls depend on",
         [](const std::filesystem::path& content) {
             // A PNG begins with an 8-byte signature and a 25-byte header chunk, so 100 bytes keep
             // both. The file is still recognised as a PNG and fails later, when the data runs
             // out, unlike the symbol case below, which fails at the signature.
             std::string png = readFile(content / "textures/faces/happy.png");
             write(content / "textures/faces/happy.png", png.substr(0, 100));
         },
         "textures/faces/happy.png: broken PNG data: read beyond end of data"},
        {"a broken colour-blind symbol, which only the game loads",
         [](const std::filesystem::path& content) { write(content / "textures/symbols/red.png", "not a png"); },
         "textures/symbols/red.png: not a readable PNG: Not a PNG file"},
        {"no main scene",
         [](const std::filesystem::path& content) { std::filesystem::remove(content / "scenes/Main.json"); },
         "scenes/Main.json: missing scene file \"scenes/Main.json\""},
        {"a level file of 9 MB",
         [](const std::filesystem::path& content) {
             std::string level = readFile(content / "levels/Meadow.json");
             // Spaces after the last brace are legal JSON, so size is the only fault. 9 << 20 is
             // 9437184 bytes, shown as 9.0 MB against the limit of 8.0.
             write(content / "levels/Meadow.json", level + std::string((size_t{9} << 20) - level.size(), ' '));
         },
         "levels/Meadow.json: is 9.0 MB; a content file may hold at most 8.0 MB"},
        {"an animation speed of 1e39",
         [](const std::filesystem::path& content) {
             // JSON numbers are parsed as doubles, where 1e39 is fine; a float ends near 3.4e38.
             // The value must be refused before it is narrowed.
             editJson(content / "anim/enemy.controller.json",
                      [](nlohmann::json& j) { j["states"]["Idle1"]["speed"] = 1e39; });
         },
         "anim/enemy.controller.json: states.Idle1.speed: expected a number within float's range, found the number "
         "1e+39"},
        {"a fifth colour without a burst",
         [](const std::filesystem::path& content) {
             // The material itself is valid, so the new colour is refused for its missing particle
             // pool and not for a missing file. Added at the end of the list, it becomes
             // `ballMaterials[4]`.
             write(content / "materials/Purple.json", R"({"color": [0.6, 0.2, 0.8, 1]})");
             editJson(content / "scenes/Main.json", [](nlohmann::json& j) {
                 j["objects"][indexOf(j["objects"], "Game")]["components"][0]["fields"]["ballMaterials"].push_back(
                     "materials/Purple");
             });
         },
         "scenes/Main.json: objects[4].components[0].fields.ballMaterials[4]: colour Purple has no burst: the game "
         "has particle pools for Blue, Green, Red and Yellow only"},
        {"a colour whose burst has no particles",
         [](const std::filesystem::path& content) {
             editJson(content / "scenes/Main.json", [](nlohmann::json& j) {
                 // Empties the pool but leaves the Red material in the list. The error points to
                 // the colour at `ballMaterials[2]`, not to the emptied field.
                 j["objects"][indexOf(j["objects"], "Game")]["components"][0]["fields"]["redExplodeParticles"] =
                     nlohmann::json::array();
             });
         },
         "scenes/Main.json: objects[4].components[0].fields.ballMaterials[2]: colour Red needs its burst: its "
         "particle pool is empty"},
        {"a colour without its colour-blind symbol",
         [](const std::filesystem::path& content) { std::filesystem::remove(content / "textures/symbols/red.png"); },
         "scenes/Main.json: objects[4].components[0].fields.ballMaterials[2]: colour Red needs its colour-blind "
         "symbol, textures/symbols/red.png"},
    };
    for (const Unplayable& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, removed before the next, so the damage of one case can't
        // show up in another.
        TempDir dir;
        std::filesystem::path content = dir.path() / "content";
        std::filesystem::copy(std::filesystem::path(POPSHOT_SOURCE_DIR) / "content", content,
                              std::filesystem::copy_options::recursive);
        // Has to come after the copy and before both runs, so that `validate` and the game see the
        // same damaged folder.
        c.breakIt(content);

        RunResult validate = runPopshot({"validate", content.string()});
        EXPECT_EQ(validate.status, 1);
        EXPECT_EQ(validate.out, "");
        // Comparing whole vectors checks the number of lines and the full text at once; a second
        // error caused by the first would fail here.
        EXPECT_EQ(lines(validate.err), std::vector<std::string>{c.error});

        RunResult game = runPopshot({"--headless", "--bot", "--levels", "1", "--content", content.string(),
                                     "--data-dir", (dir.path() / "data").string()});
        EXPECT_EQ(game.status, 1);
        EXPECT_EQ(lines(game.err), std::vector<std::string>{"popshot: the content is not valid: " + c.error});
    }
}

// The game names the first error and counts the rest; validation lists
// them all: one line for each fault however much is built on it.
TEST(Validate, TheGameCountsTheErrorsValidationLists) {
    TempDir dir;
    std::filesystem::path content = dir.path() / "content";
    std::filesystem::copy(SHIPPED, content, std::filesystem::copy_options::recursive);
    // Figures are built on the ball, so this fault could easily be reported many times over; it
    // must count as one.
    editJson(content / "prefabs/Ball.json",
             [](nlohmann::json& j) { j["objects"][0]["components"][0]["fields"]["radius"] = -0.5; });
    // A second fault in another file, with no link to the first, so exactly two lines are
    // expected.
    editJson(content / "scenes/Main.json", [](nlohmann::json& j) {
        j["objects"][indexOf(j["objects"], "Game")]["components"][0]["fields"]["showPlayPanel"] = 3;
    });
    RunResult validate = runPopshot({"validate", content.string()});
    EXPECT_EQ(validate.status, 1);
    const std::vector<std::string> listed = lines(validate.err);
    // An ASSERT, as `listed[0]` is used below. The count also fixes the wording of the game's
    // line: two errors, one named, leaves "1 more".
    ASSERT_EQ(listed.size(), 2u) << validate.err;
    RunResult game = runPopshot({"--headless", "--bot", "--levels", "1", "--content", content.string(), "--data-dir",
                                 (dir.path() / "data").string()});
    EXPECT_EQ(lines(game.err), std::vector<std::string>{"popshot: the content is not valid: " + listed[0] +
                                                        " (and 1 more; popshot validate lists them)"});
}

}  // namespace
}  // namespace popshot::testing
