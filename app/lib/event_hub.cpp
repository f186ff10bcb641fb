/*
 * Funnels trace events, engine log lines, analytics events and store writes into publish(), which
 * calls the listeners in the order they were added, on the spot. The constructor installs the
 * trace and log callbacks, which hold this, and the destructor takes them out again.
 */
#include "app/lib/event_hub.h"
#include "engine/core/log.h"
#include "src/trace/trace_sink.h"

namespace popshot::app {

EventHub::EventHub() {
    trace::setSink([this](const std::string& event, const nlohmann::ordered_json& fields) { publish(event, fields); });
    logSink_ = engine::Log::addSink([this](engine::LogLevel level, const std::string& text) {
        publish("log", {{"level", engine::logLevelName(level)}, {"text", text}});
    });
}

EventHub::~EventHub() {
    trace::setSink(nullptr);
    engine::Log::removeSink(logSink_);
}

void EventHub::publish(const std::string& event, const nlohmann::ordered_json& fields) {
    for (auto& l : listeners_) l(event, fields);
}

void EventHub::onAnalytics(const services::AnalyticsEvent& e) {
    nlohmann::ordered_json fields = services::toJson(e);
    std::string name = fields.value("event", std::string());
    // The name travels as the event argument, so it leaves the fields; an event without one is
    // published under an empty name.
    fields.erase("event");
    publish(name, fields);
}

void EventHub::watch(engine::IntStore& store) {
    store.setWriteListener([this](const std::string& key, int32_t value) {
        publish("store_write", {{"key", key}, {"value", value}});
    });
}

}  // namespace popshot::app
