// Passes every event on to another service, when there is one, and then
// shows it, exactly as sent, to a listener (the headless trace).
#pragma once
#include <functional>
#include <utility>
#include "services/analytics/analytics_event.h"

namespace services {

class ObservedAnalytics final : public EventAnalytics {
public:
    using Listener = std::function<void(const AnalyticsEvent&)>;
    ObservedAnalytics(AnalyticsService* next, Listener listener) : next_(next), listener_(std::move(listener)) {}

protected:
    void send(const AnalyticsEvent& event) override {
        if (next_) deliver(event, *next_);
        listener_(event);
    }

private:
    AnalyticsService* next_;
    Listener listener_;
};

}  // namespace services
