/*
 * Appends each event to a file as one line of JSON, stamped with the time the injected clock
 * gives; a failed append ends in a warning and does not reach the caller.
 */
#include "services/analytics/file_analytics.h"
#include <cstdio>
#include <ctime>
#include <string>
#include <time.h>
#include "engine/core/log.h"
#include "engine/storage/file_io.h"

namespace services {

namespace {

std::string utcTimestamp(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    auto millis = duration_cast<milliseconds>(when.time_since_epoch()).count();
    time_t seconds = static_cast<time_t>(millis / 1000);
    int rest = static_cast<int>(millis % 1000);
    // Division truncates toward zero, so a time before 1970 leaves a negative rest: -250 ms gives
    // second 0 and rest -250, corrected here to second -1 and rest 750.
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    tm utc{};
    gmtime_r(&seconds, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03dZ", rest);
    return std::string(date) + fraction;
}

}  // namespace

FileAnalytics::FileAnalytics(const std::filesystem::path& dataDir, Clock clock, engine::FolderLock* lock)
    : file_(dataDir / FILE_NAME), clock_(std::move(clock)), lock_(lock) {}

void FileAnalytics::send(const AnalyticsEvent& event) {
    // Once the lock is lost, events are dropped without a warning; a null lock skips the check.
    if (lock_ && !lock_->stillOurs()) return;
    nlohmann::ordered_json line = toJson(event);
    line["timestamp"] = utcTimestamp(clock_());
    // Text that is not UTF-8 is written with replacement characters rather
    // than losing the event.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    // An indent of -1 and the escaping of line breaks inside strings keep the event on a single
    // line.
    std::string problem = engine::appendLines(file_, text);
    if (!problem.empty())
        engine::Log::warning(std::string("Analytics event ") + eventName(event.kind) + " not written: " + problem);
}

}  // namespace services
