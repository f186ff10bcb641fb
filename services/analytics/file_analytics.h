// The analytics service of a build without a publisher back end: each event
// becomes one JSON line of <data dir>/analytics.jsonl, the event's fields
// (see toJson) plus "timestamp", UTC to the millisecond
// ("2024-06-01T09:30:00.250Z"). A line that cannot be written is a warning in
// the engine log; the game goes on.
#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include "engine/storage/folder_lock.h"
#include "services/analytics/analytics_event.h"

namespace services {

class FileAnalytics final : public EventAnalytics {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    // With `lock`, lines are written only while it is still ours.
    explicit FileAnalytics(const std::filesystem::path& dataDir, Clock clock = std::chrono::system_clock::now,
                           engine::FolderLock* lock = nullptr);
    const std::filesystem::path& file() const { return file_; }

protected:
    void send(const AnalyticsEvent& event) override;

private:
    std::filesystem::path file_;
    Clock clock_;
    engine::FolderLock* lock_;
};

}  // namespace services
