// One stream of everything a run reports, in the order it happened: game
// events, analytics events exactly as sent, store writes and engine log
// lines. The trace writer and the bot's level statistics listen to it.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "engine/storage/int_store.h"
#include "services/analytics/analytics_event.h"

namespace popshot::app {

class EventHub {
public:
    using Listener = std::function<void(const std::string& event, const nlohmann::ordered_json& fields)>;

    EventHub();
    ~EventHub();
    EventHub(const EventHub&) = delete;
    EventHub& operator=(const EventHub&) = delete;

    void listen(Listener listener) { listeners_.push_back(std::move(listener)); }
    void publish(const std::string& event, const nlohmann::ordered_json& fields);

    void onAnalytics(const services::AnalyticsEvent& e);
    // Reports the store's flushed writes from now on.
    void watch(engine::IntStore& store);

private:
    std::vector<Listener> listeners_;
    int logSink_ = 0;
};

}  // namespace popshot::app
