/*
 * Turns the two analytics calls into one event value and back: EventAnalytics packs each call into
 * an AnalyticsEvent for the subclass's send(), deliver() unpacks an event into the matching call
 * on another service, and toJson() lays it out for writing.
 */
#include "services/analytics/analytics_event.h"

namespace services {

AnalyticsEvent AnalyticsEvent::started(const std::string& level, const Properties& properties) {
    // The completed flag and score keep their defaults, so they cannot make two started events
    // compare unequal.
    return {Kind::GameStarted, level, properties};
}

AnalyticsEvent AnalyticsEvent::finished(bool completed, int score, const std::string& level,
                                        const Properties& properties) {
    return {Kind::GameFinished, level, properties, completed, score};
}

const char* eventName(AnalyticsEvent::Kind kind) {
    return kind == AnalyticsEvent::Kind::GameStarted ? "game_started" : "game_finished";
}

nlohmann::ordered_json toJson(const AnalyticsEvent& event) {
    nlohmann::ordered_json properties = nlohmann::ordered_json::object();
    // The visit stores each value under its own type, so a bool stays a bool and the int 1 does
    // not turn into 1.0.
    for (const auto& entry : event.properties)
        std::visit([&](const auto& value) { properties[entry.first] = value; }, entry.second);
    // An ordered_json keeps its keys in the order they are added, so the assignments below fix the
    // order of the output.
    nlohmann::ordered_json out = {{"event", eventName(event.kind)}};
    if (event.kind == AnalyticsEvent::Kind::GameFinished) {
        out["completed"] = event.completed;
        out["score"] = event.score;
    }
    out["level"] = event.level;
    out["properties"] = std::move(properties);
    return out;
}

void EventAnalytics::gameStarted(const std::string& level, const Properties& properties) {
    send(AnalyticsEvent::started(level, properties));
}

void EventAnalytics::gameFinished(bool completed, int score, const std::string& level, const Properties& properties) {
    send(AnalyticsEvent::finished(completed, score, level, properties));
}

void deliver(const AnalyticsEvent& event, AnalyticsService& service) {
    if (event.kind == AnalyticsEvent::Kind::GameStarted)
        service.gameStarted(event.level, event.properties);
    else
        service.gameFinished(event.completed, event.score, event.level, event.properties);
}

}  // namespace services
