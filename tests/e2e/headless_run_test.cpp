// Whole runs of the headless driver: the trace the bot's games leave, in
// the order and at the times the game's rules give; replays; run limits.
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include "tests/e2e/popshot_run.h"
#include "tests/support/game_fixture.h"

namespace popshot::testing {
namespace {

using nlohmann::json;

struct Run {
    TempDir dir;
    RunResult result;
    std::vector<json> trace;
    std::filesystem::path record() const { return dir.path() / "input.jsonl"; }
};

// A headless run in a fresh data folder with its trace and its input recorded.
std::unique_ptr<Run> headless(std::vector<std::string> args) {
    auto run = std::make_unique<Run>();
    std::filesystem::path trace = run->dir.path() / "trace.jsonl";
    args.insert(args.begin(), {"--headless", "--data-dir", (run->dir.path() / "data").string(), "--trace",
                               trace.string(), "--record", run->record().string()});
    run->result = runPopshot(args);
    EXPECT_EQ(run->result.status, 0) << run->result.err;
    run->trace = readTrace(trace);
    return run;
}

void expectNoErrorLines(const std::vector<json>& trace) {
    for (const json& line : named(trace, "log")) EXPECT_NE(line["level"], "error") << line;
}

TEST(HeadlessRun, TheBotsGamesFollowTheRules) {
    auto run = headless({"--bot", "--levels", "2", "--seed", "1"});
    const std::vector<json>& trace = run->trace;
    ASSERT_FALSE(trace.empty());

    double lastT = 0;
    int64_t lastFrame = 0;
    for (const json& line : trace) {
        ASSERT_TRUE(line.contains("t") && line["t"].is_number()) << line;
        ASSERT_TRUE(line.contains("frame") && line["frame"].is_number_integer()) << line;
        ASSERT_TRUE(line.contains("event") && line["event"].is_string()) << line;
        EXPECT_GE(line["t"].get<double>(), lastT) << line;
        EXPECT_GE(line["frame"].get<int64_t>(), lastFrame) << line;
        lastT = line["t"].get<double>();
        lastFrame = line["frame"].get<int64_t>();
    }
    expectNoErrorLines(trace);

    std::vector<json> started = named(trace, "game_started");
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.front()["level"], "0");
    EXPECT_TRUE(started.front()["properties"].is_object());

    // Each outcome: the analytics event, on a win the level counter, and the
    // result panel two seconds later (three after a loss) naming the level
    // that comes next.
    int outcomes = 0;
    for (size_t i = 0; i < trace.size(); ++i) {
        const json& finished = trace[i];
        if (finished["event"] != "game_finished") continue;
        ++outcomes;
        SCOPED_TRACE(finished.dump());
        int level = std::stoi(finished["level"].get<std::string>());
        bool won = finished["completed"].get<bool>();
        if (won) {
            EXPECT_EQ(finished["score"], 100);
            ASSERT_LT(i + 1, trace.size());
            const json& write = trace[i + 1];
            EXPECT_EQ(write["event"], "store_write");
            EXPECT_EQ(write["key"], "fake_level_index");
            EXPECT_EQ(write["value"], level + 1);
            EXPECT_EQ(write["frame"], finished["frame"]);
        }
        auto panel = std::find_if(trace.begin() + static_cast<long>(i), trace.end(),
                                  [](const json& l) { return l["event"] == "panel_shown" && l["panel"] != "play"; });
        ASSERT_NE(panel, trace.end());
        EXPECT_EQ((*panel)["panel"], won ? "success" : "failure");
        if (won) {
            EXPECT_EQ((*panel)["level_text"], "LEVEL " + std::to_string(level + 2));
        }
        // A loss shows its panel after the five steps of the breaking glass.
        EXPECT_NEAR((*panel)["t"].get<double>() - finished["t"].get<double>(), won ? 2.0 : 3.0, 0.1);
    }
    EXPECT_EQ(outcomes, 2);
    EXPECT_EQ(lines(run->result.out).size(), 2u) << run->result.out;
    // The run stops in the frame the second result panel shows.
    std::vector<json> panels = named(trace, "panel_shown");
    ASSERT_FALSE(panels.empty());
    EXPECT_NE(panels.back()["panel"], "play");
    EXPECT_EQ(panels.back()["frame"], trace.back()["frame"]);

    // Each game starts at the level last stored, from 0 in a fresh data folder.
    int stored = 0;
    for (const json& line : trace) {
        if (line["event"] == "store_write" && line["key"] == "fake_level_index") stored = line["value"].get<int>();
        if (line["event"] == "game_started") {
            EXPECT_EQ(line["level"], std::to_string(stored)) << line;
        }
    }

    // Interstitials: not in the first 30 s of game time, then at most one every 30 s.
    double lastAd = 0;
    for (const json& ad : named(trace, "ad_request")) {
        if (!ad["accepted"].get<bool>()) {
            EXPECT_TRUE(ad["network"].is_null()) << ad;
            continue;
        }
        EXPECT_TRUE(ad["network"] == "Kestrel" || ad["network"] == "Heron") << ad;
        EXPECT_GE(ad["t"].get<double>() - lastAd, 30.0) << ad;
        lastAd = ad["t"].get<double>();
    }
}

struct Replay {
    std::string name;
    std::vector<std::string> recorded;  // the input's own flags
    std::vector<std::string> limit;     // the same in both runs
};

TEST(HeadlessRun, ARecordingReplaysTheSameTrace) {
    const std::vector<Replay> cases = {
        {"a minute of the bot", {"--bot"}, {"--seconds", "60"}},
        // Two outcomes: the result panels, their interstitials and the game
        // time that stands still while they are up.
        {"two levels of the bot", {"--bot"}, {"--levels", "2"}},
        {"the monkey", {"--monkey", "1000000"}, {"--seconds", "150"}},
    };
    for (const Replay& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> first = c.recorded;
        first.insert(first.end(), c.limit.begin(), c.limit.end());
        first.insert(first.end(), {"--seed", "7"});
        auto original = headless(first);
        std::vector<std::string> again = {"--script", original->record().string(), "--seed", "7"};
        again.insert(again.end(), c.limit.begin(), c.limit.end());
        auto replay = headless(again);
        EXPECT_FALSE(lines(readFile(original->record())).empty());
        ASSERT_FALSE(original->trace.empty());
        ASSERT_EQ(replay->trace.size(), original->trace.size());
        for (size_t i = 0; i < original->trace.size(); ++i)
            ASSERT_EQ(replay->trace[i].dump(), original->trace[i].dump()) << "line " << i + 1;
        // The input of the replay is the input recorded.
        EXPECT_EQ(readFile(replay->record()), readFile(original->record()));
    }
}

// The lines of `trace` before frame `end`.
std::vector<json> before(const std::vector<json>& trace, int64_t end) {
    std::vector<json> out;
    for (const json& line : trace)
        if (line["frame"].get<int64_t>() < end) out.push_back(line);
    return out;
}

TEST(HeadlessRun, FramesAndSecondsStopAtTheirFrame) {
    auto full = headless({"--bot", "--seed", "3", "--frames", "900"});
    // Two frames with events, both before any outcome can come, so game time
    // is frames / 60.
    std::vector<int64_t> frames;
    for (const json& line : full->trace) {
        int64_t f = line["frame"].get<int64_t>();
        if (f >= 60 && (frames.empty() || frames.back() != f)) frames.push_back(f);
    }
    ASSERT_GE(frames.size(), 2u);
    const int64_t f = frames[0], g = frames[1];
    auto secondsOf = [](int64_t n) { return std::to_string(static_cast<double>(n) / 60.0); };
    struct Limit {
        std::vector<std::string> args;
        int64_t end;  // the first frame not run
    };
    const std::vector<Limit> cases = {
        {{"--frames", std::to_string(f + 1)}, f + 1},
        {{"--frames", std::to_string(g)}, g},
        {{"--seconds", secondsOf(f + 1)}, f + 1},
        {{"--seconds", secondsOf(g)}, g},
    };
    for (const Limit& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> args = {"--bot", "--seed", "3"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto run = headless(args);
        std::vector<json> expected = before(full->trace, c.end);
        ASSERT_EQ(run->trace.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(run->trace[i], expected[i]) << "line " << i + 1;
    }
}

TEST(HeadlessRun, FpsSetsTheFrameTime) {
    for (int fps : {30, 60, 120}) {
        SCOPED_TRACE(fps);
        auto run = headless({"--bot", "--seed", "2", "--frames", "10", "--fps", std::to_string(fps)});
        std::vector<json> started = named(run->trace, "game_started");
        ASSERT_EQ(started.size(), 1u);
        EXPECT_FLOAT_EQ(started[0]["t"].get<float>(),
                        static_cast<float>(started[0]["frame"].get<int64_t>() + 1) / static_cast<float>(fps));
    }
}

TEST(HeadlessRun, TheTraceCanGoToStandardOutput) {
    auto file = headless({"--bot", "--seed", "4", "--frames", "400"});
    TempDir data;
    RunResult r = runPopshot(
        {"--headless", "--bot", "--seed", "4", "--frames", "400", "--trace", "-", "--data-dir", data.path().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), file->trace.size());
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(json::parse(out[i]), file->trace[i]) << "line " << i + 1;
}

// The start panel at 0.5 s; the pause button at 2 s; then, while game time
// stands still, the sound button and resume (held back by their frames);
// the pause button again at 3 s and restart.
constexpr const char* PAUSE_SCRIPT = R"({"t": 0.5, "type": "tap", "x": 540, "y": 960}
{"t": 2.0, "type": "tap", "x": 110, "y": 1620}
{"t": 2.0, "frame": 140, "type": "tap", "x": 540, "y": 820}
{"t": 2.0, "frame": 160, "type": "tap", "x": 540, "y": 1190}
{"t": 3.0, "type": "tap", "x": 110, "y": 1620}
{"t": 3.0, "frame": 260, "type": "tap", "x": 540, "y": 1020}
)";

TEST(HeadlessRun, ThePausePanelInTheTrace) {
    TempDir scripts;
    std::filesystem::path script = scripts.path() / "pause.jsonl";
    std::ofstream(script) << PAUSE_SCRIPT;
    auto run = headless({"--script", script.string(), "--seed", "5", "--seconds", "5"});
    std::vector<std::string> seen;
    for (const json& line : run->trace) {
        std::string e = line["event"];
        if (e == "panel_shown" || e == "panel_hidden") e += " " + line["panel"].get<std::string>();
        if (e == "setting_changed") e += " " + line["name"].get<std::string>() + "=" + line["value"].dump();
        if (e == "game_finished") e += line["completed"] ? " completed" : " abandoned";
        if (e.starts_with("panel_") || e.starts_with("game_") || e.starts_with("setting_changed") ||
            (e == "store_write" && line["key"] == "sound_enabled"))
            seen.push_back(e);
    }
    std::vector<std::string> expected = {"game_started",
                                         "panel_shown play",
                                         "panel_hidden play",
                                         "panel_shown pause",
                                         "setting_changed sound_enabled=false",
                                         "store_write",
                                         "panel_hidden pause",
                                         "panel_shown pause",
                                         "panel_hidden pause",
                                         "game_finished abandoned",
                                         "game_started"};
    EXPECT_EQ(seen, expected);
    // Game time stood still behind the panel.
    std::vector<json> shown = named(run->trace, "panel_shown"), hidden = named(run->trace, "panel_hidden");
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_EQ(hidden.size(), 3u);
    EXPECT_EQ(shown[1]["t"], hidden[1]["t"]);
    EXPECT_LT(shown[1]["frame"].get<int64_t>() + 30, hidden[1]["frame"].get<int64_t>());
}

TEST(HeadlessRun, ARunByGameTimeGivesUpOnAPanelLeftUp) {
    TempDir scripts;
    std::filesystem::path script = scripts.path() / "pause.jsonl";
    std::ofstream(script) << R"({"t": 0.5, "type": "tap", "x": 540, "y": 960}
{"t": 2.0, "type": "tap", "x": 110, "y": 1620}
)";
    TempDir data;
    RunResult r = runPopshot({"--headless", "--script", script.string(), "--seconds", "5", "--fps", "10", "--data-dir",
                              data.path().string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("game time stood still"), std::string::npos) << r.err;
}

// "level 0  template Meadow      win   shots  77  seconds   49.2"
bool isLevelLine(const std::string& text) {
    std::istringstream in(text);
    std::string level, number, templ, name, outcome, shots, seconds;
    int count = -1;
    double time = -1;
    in >> level >> number >> templ >> name >> outcome >> shots >> count >> seconds >> time;
    return in && in.eof() && level == "level" && !number.empty() &&
           number.find_first_not_of("0123456789") == std::string::npos && templ == "template" &&
           (outcome == "win" || outcome == "loss") && shots == "shots" && count >= 0 && seconds == "seconds" &&
           time >= 0;
}

// Every skill ends with one line per outcome, as the best bot does, and a
// seed repeats its run.
TEST(HeadlessRun, EveryBotSkillPrintsALinePerOutcomeAndRepeatsForItsSeed) {
    std::map<std::string, std::string> reports;
    for (const char* skill : {"best", "casual", "spray"}) {
        SCOPED_TRACE(skill);
        auto first = headless({"--bot", "--bot-skill", skill, "--levels", "2", "--seed", "5"});
        auto again = headless({"--bot", "--bot-skill", skill, "--levels", "2", "--seed", "5"});
        std::vector<std::string> out = lines(first->result.out);
        ASSERT_EQ(out.size(), 2u) << first->result.out;
        for (const std::string& l : out) EXPECT_TRUE(isLevelLine(l)) << l;
        EXPECT_EQ(again->result.out, first->result.out);
        EXPECT_EQ(again->trace, first->trace);
        expectNoErrorLines(first->trace);
        reports[skill] = first->result.out;
    }
    EXPECT_NE(reports["best"], reports["casual"]);
    EXPECT_NE(reports["casual"], reports["spray"]);
    auto plain = headless({"--bot", "--levels", "2", "--seed", "5"});
    EXPECT_EQ(plain->result.out, reports["best"]) << "best is the default";
}

// The person's run ends with its level lines and then one tally of its
// taps, which the curve tool reads; the same seed gives the same run.
TEST(HeadlessRun, ThePersonEndsWithATallyOfItsTaps) {
    auto first = headless({"--bot", "--bot-skill", "person", "--levels", "2", "--seed", "5"});
    auto again = headless({"--bot", "--bot-skill", "person", "--levels", "2", "--seed", "5"});
    std::vector<std::string> out = lines(first->result.out);
    ASSERT_EQ(out.size(), 3u) << first->result.out;
    EXPECT_TRUE(isLevelLine(out[0])) << out[0];
    EXPECT_TRUE(isLevelLine(out[1])) << out[1];
    std::istringstream in(out[2]);
    std::string person, taps, outWord, of, reach, under, the, finger, metWord;
    int tapped = -1, far = -1, fingered = -1, met = -1;
    in >> person >> taps >> tapped >> outWord >> of >> reach >> far >> under >> the >> finger >> fingered >> metWord >>
        met;
    ASSERT_TRUE(in && in.eof() && person == "person" && taps == "taps" && outWord == "out" && of == "of" &&
                reach == "reach" && under == "under" && the == "the" && finger == "finger" && metWord == "met")
        << out[2];
    EXPECT_GT(tapped, 0);
    EXPECT_GE(far, 0);
    EXPECT_LE(far, tapped);
    EXPECT_GT(fingered, 0);
    EXPECT_LE(met, fingered);
    EXPECT_GT(met, 0);
    EXPECT_EQ(again->result.out, first->result.out);
    expectNoErrorLines(first->trace);
}

// --stats adds one line of frame times after the bot's level lines, which
// stay as they were; the second level's start is a level change.
TEST(HeadlessRun, StatsEndTheReportWithOneLineOfFrameTimes) {
    auto plain = headless({"--bot", "--levels", "2", "--seed", "5"});
    auto run = headless({"--bot", "--levels", "2", "--seed", "5", "--stats"});
    std::vector<std::string> out = lines(run->result.out);
    ASSERT_EQ(out.size(), 3u) << run->result.out;
    EXPECT_EQ(out[0] + "\n" + out[1] + "\n", plain->result.out);
    size_t frames = 0;
    double median = 0, p99 = 0, max = 0, change = 0;
    ASSERT_EQ(
        std::sscanf(out[2].c_str(), "frames %zu  frame ms median %lf  p99 %lf  max %lf  slowest level change ms %lf",
                    &frames, &median, &p99, &max, &change),
        5)
        << out[2];
    ASSERT_FALSE(run->trace.empty());
    EXPECT_GE(frames, run->trace.back()["frame"].get<size_t>());
    EXPECT_GT(median, 0);
    EXPECT_LE(median, p99);
    EXPECT_LE(p99, max);
    EXPECT_GT(change, 0);
}

TEST(HeadlessRun, TheMonkeyPlaysThroughLevelsWithoutErrors) {
    auto run = headless({"--monkey", "6000", "--seed", "11"});
    EXPECT_EQ(run->result.err, "");
    EXPECT_EQ(lines(readFile(run->record())).size(), 6000u);
    expectNoErrorLines(run->trace);
    EXPECT_FALSE(named(run->trace, "shot").empty());
}

// Without a trace the warnings still reach standard error, with their
// reasons, one line each however often they come.
TEST(HeadlessRun, WarningsGoToStandardErrorOnceEach) {
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    std::filesystem::create_directories(data / "analytics.jsonl");
    std::ofstream(data / "store.txt") << "not a store\n";
    RunResult r = runPopshot({"--headless", "--bot", "--levels", "2", "--seed", "1", "--data-dir", data.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string analytics = "open " + (data / "analytics.jsonl").string() + ": Is a directory";
    EXPECT_EQ(lines(r.err), (std::vector<std::string>{
                                "warning: Saved values " + (data / "store.txt").string() +
                                    " is damaged (line 1: not an int store file); kept as " +
                                    (data / "store.txt.damaged-1").string() + "; using defaults",
                                "warning: Analytics event game_started not written: " + analytics,
                                "warning: Analytics event game_finished not written: " + analytics,
                            }));
}

}  // namespace
}  // namespace popshot::testing
