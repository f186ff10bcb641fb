/*
 * Checks how analytics events are built, turned into JSON, recorded, passed on and written to a
 * file. The same two events go through each service by way of sendBoth() and are compared with
 * BOTH, the list of what should come out. The file tests use a temporary folder and a fixed clock,
 * so that whole lines can be compared, and capture the log to see whether a write was reported as
 * failed.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include "engine/core/log.h"
#include "services/analytics/file_analytics.h"
#include "services/analytics/observed_analytics.h"
#include "services/analytics/recording_analytics.h"
#include "tests/storage/temp_dir.h"

using namespace services;
using nlohmann::json;

namespace {

// 2024-06-01T09:30:00.250Z
std::chrono::system_clock::time_point fixedTime() {
    // 1717200000 seconds is midnight UTC on that day; the other 34200 seconds make 09:30 and the
    // last 250 are milliseconds.
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(1717234200250));
}

// Parses each line on its own. json::parse throws on a partial document, so an event broken over
// two lines fails the test.
std::vector<json> readLines(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::istringstream in(test_support::readText(file));
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

void sendBoth(AnalyticsService& service) {
    service.gameStarted("3", {{"shooting_mechanic", 1}});
    service.gameFinished(true, 80, "3",
                         {{"shooting_mechanic", 1}, {"ratio", 0.5f}, {"first", true}, {"mode", "touch"}});
}

const std::vector<AnalyticsEvent> BOTH = {
    AnalyticsEvent::started("3", {{"shooting_mechanic", 1}}),
    AnalyticsEvent::finished(true, 80, "3",
                             {{"shooting_mechanic", 1}, {"ratio", 0.5}, {"first", true}, {"mode", "touch"}}),
};

TEST(PropertiesTest, ValuesKeepTheirKind) {
    Properties p = {{"i", 1}, {"f", 0.25f}, {"d", 2.5}, {"b", false}, {"s", "text"}};
    EXPECT_TRUE(std::holds_alternative<int>(p["i"]));
    EXPECT_TRUE(std::holds_alternative<double>(p["f"]));
    EXPECT_TRUE(std::holds_alternative<double>(p["d"]));
    // A bool could easily end up as an int, and a string literal converts to bool more readily
    // than to std::string, so both kinds are worth pinning down.
    EXPECT_TRUE(std::holds_alternative<bool>(p["b"]));
    EXPECT_EQ(std::get<std::string>(p["s"]), "text");
}

TEST(AnalyticsEventTest, JsonHoldsTheFieldsOfEachEvent) {
    // Converted to plain json, whose objects compare by content, so the order in which the fields
    // were written does not matter here.
    EXPECT_EQ(json(toJson(BOTH[0])),
              json::parse(R"({"event": "game_started", "level": "3", "properties": {"shooting_mechanic": 1}})"));
    EXPECT_EQ(json(toJson(BOTH[1])), json::parse(R"({"event": "game_finished", "completed": true, "score": 80,
        "level": "3", "properties": {"shooting_mechanic": 1, "ratio": 0.5, "first": true, "mode": "touch"}})"));
}

TEST(RecordingAnalyticsTest, KeepsEventsInOrder) {
    RecordingAnalytics recording;
    sendBoth(recording);
    recording.gameFinished(false, 0, "4", {});
    std::vector<AnalyticsEvent> expected = BOTH;
    expected.push_back(AnalyticsEvent::finished(false, 0, "4", {}));
    EXPECT_EQ(recording.events(), expected);
    recording.clear();
    EXPECT_TRUE(recording.events().empty());
}

TEST(ObservedAnalyticsTest, ForwardsAndShowsEveryEventAsSent) {
    RecordingAnalytics next;
    std::vector<AnalyticsEvent> seen;
    ObservedAnalytics observed(&next, [&](const AnalyticsEvent& e) {
        // At the first event next holds one and seen none, so the sizes differ by one only if the
        // event was forwarded before the observer was called.
        EXPECT_EQ(next.events().size(), seen.size() + 1) << "shown before it was passed on";
        seen.push_back(e);
    });
    sendBoth(observed);
    EXPECT_EQ(next.events(), BOTH);
    EXPECT_EQ(seen, BOTH);
}

TEST(ObservedAnalyticsTest, WithNothingToPassOnItStillShowsEveryEvent) {
    std::vector<AnalyticsEvent> seen;
    ObservedAnalytics observed(nullptr, [&](const AnalyticsEvent& e) { seen.push_back(e); });
    sendBoth(observed);
    EXPECT_EQ(seen, BOTH);
}

class FileAnalyticsTest : public ::testing::Test {
protected:
    test_support::TempDir dir;
    engine::LogCapture log;
};

TEST_F(FileAnalyticsTest, AppendsOneStampedLinePerEvent) {
    FileAnalytics analytics(dir.path(), fixedTime);
    EXPECT_EQ(analytics.file(), dir.path() / "analytics.jsonl");
    sendBoth(analytics);
    // A second service on the same folder must add to the file rather than start it again, which
    // makes this the third line.
    FileAnalytics(dir.path(), fixedTime).gameStarted("4", {});
    std::vector<json> lines = readLines(analytics.file());
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < BOTH.size(); ++i) {
        json expected = toJson(BOTH[i]);
        expected["timestamp"] = "2024-06-01T09:30:00.250Z";
        // Compares the whole object, so a field too many fails just as a missing one does.
        EXPECT_EQ(lines[i], expected) << i;
    }
    EXPECT_EQ(lines[2]["level"], "4");
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(FileAnalyticsTest, OddTextStaysOnOneLine) {
    FileAnalytics analytics(dir.path(), fixedTime);
    // The line break has to be escaped to keep the event on one line. The byte 0xff is not valid
    // UTF-8, and nlohmann's dump() throws on such text by default; here it must come out as
    // U+FFFD, the bytes ef bf bd.
    analytics.gameStarted("a\"b\nc", {{"bytes", "bad \xff utf-8"}});
    std::vector<json> lines = readLines(analytics.file());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["level"], "a\"b\nc");
    EXPECT_EQ(lines[0]["properties"]["bytes"], "bad \xef\xbf\xbd utf-8");
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(FileAnalyticsTest, WriteFailureIsAWarning) {
    // The test never creates this folder, so each write fails. Every event gives its own warning,
    // with the file's path and the event's name in it, and the caller sees no error.
    FileAnalytics analytics(dir.path() / "gone", fixedTime);
    sendBoth(analytics);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, analytics.file().string()), 2);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "game_finished"), 1);
}

}  // namespace
