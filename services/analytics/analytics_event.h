// One analytics event as sent, whichever of the two it is, so that services
// that record, write or observe events handle them in one place.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include "services/analytics/analytics_service.h"

namespace services {

struct AnalyticsEvent {
    enum class Kind { GameStarted, GameFinished };
    Kind kind = Kind::GameStarted;
    std::string level;
    Properties properties;
    bool completed = false;  // game finished only
    int score = 0;           // game finished only

    static AnalyticsEvent started(const std::string& level, const Properties& properties);
    static AnalyticsEvent finished(bool completed, int score, const std::string& level, const Properties& properties);
    bool operator==(const AnalyticsEvent&) const = default;
};

const char* eventName(AnalyticsEvent::Kind kind);

// {"event": "game_finished", "completed": true, "score": 80, "level": "3",
//  "properties": {"shooting_mechanic": 1}}; game_started has no
// completed or score.
nlohmann::ordered_json toJson(const AnalyticsEvent& event);

// Base of services that treat both events alike: each call becomes one event.
class EventAnalytics : public AnalyticsService {
public:
    void gameStarted(const std::string& level, const Properties& properties) final;
    void gameFinished(bool completed, int score, const std::string& level, const Properties& properties) final;

protected:
    virtual void send(const AnalyticsEvent& event) = 0;
};

// Makes the call on `service` that `event` stands for.
void deliver(const AnalyticsEvent& event, AnalyticsService& service);

}  // namespace services
