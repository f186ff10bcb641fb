// Keeps every event in the order sent, for tests.
#pragma once
#include <vector>
#include "services/analytics/analytics_event.h"

namespace services {

class RecordingAnalytics final : public EventAnalytics {
public:
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    void clear() { events_.clear(); }

protected:
    void send(const AnalyticsEvent& event) override { events_.push_back(event); }

private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace services
