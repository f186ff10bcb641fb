// The README's screenshots are taken at moments of the first level, played
// by no one, the bot or a script (docs/screenshots/shots.json). Played
// headless at the window's size (the manifest's, or the shot's own) and frame
// step, each run must still show at its moment what its picture is meant to
// show. When one no longer does, tools/screenshots.py records the scripts and
// takes the pictures again.
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include "tests/e2e/popshot_run.h"
#include "tests/support/game_fixture.h"

namespace popshot::testing {
namespace {

using nlohmann::json;

const std::filesystem::path SHOTS = std::filesystem::path(POPSHOT_SOURCE_DIR) / "docs" / "screenshots";

// The panels still up when the trace ends.
std::set<std::string> panelsUp(const std::vector<json>& trace) {
    std::set<std::string> up;
    for (const json& line : trace) {
        if (line["event"] == "panel_shown") up.insert(line["panel"].get<std::string>());
        if (line["event"] == "panel_hidden") up.erase(line["panel"].get<std::string>());
    }
    return up;
}

size_t count(const std::vector<json>& trace, const std::string& event) {
    size_t n = 0;
    for (const json& line : trace) n += line["event"] == event ? 1 : 0;
    return n;
}

TEST(Screenshots, EachRunStillReachesItsMoment) {
    const json manifest = json::parse(readFile(SHOTS / "shots.json"));
    ASSERT_FALSE(manifest["shots"].empty());
    for (const json& shot : manifest["shots"]) {
        const std::string shows = shot["shows"];
        SCOPED_TRACE(shot["picture"].get<std::string>() + " shows " + shows);
        // A screenshot run steps 1/60 s (a float) a frame and saves the
        // frame at which its clock reaches the moment.
        const double step = 1.0f / 60.0f;
        const auto frames = static_cast<int64_t>(std::ceil(shot["seconds"].get<double>() / step));
        TempDir dir;
        std::vector<std::string> args = {"--headless",
                                         "--seed",
                                         std::to_string(manifest["seed"].get<uint64_t>()),
                                         "--screen",
                                         shot.value("window", manifest["screen"].get<std::string>()),
                                         "--frames",
                                         std::to_string(frames),
                                         "--data-dir",
                                         (dir.path() / "data").string(),
                                         "--trace",
                                         (dir.path() / "trace.jsonl").string()};
        if (shot["input"] == "bot") {
            args.push_back("--bot");
        } else if (shot["input"].is_string()) {
            args.insert(args.end(), {"--script", (SHOTS / shot["input"].get<std::string>()).string()});
        }
        RunResult r = runPopshot(args);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<json> trace = readTrace(dir.path() / "trace.jsonl");
        if (shows == "wave") {
            EXPECT_EQ(panelsUp(trace), std::set<std::string>{});
            EXPECT_GE(count(trace, "wave_started"), 1u);
            EXPECT_GE(count(trace, "shot"), 1u);
            EXPECT_EQ(count(trace, "game_finished"), 0u);
        } else {
            EXPECT_EQ(panelsUp(trace), std::set<std::string>{shows});
        }
    }
}

}  // namespace
}  // namespace popshot::testing
