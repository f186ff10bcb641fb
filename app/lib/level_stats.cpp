/*
 * Folds the game's event stream into one result per finished level. A game_started event restarts
 * the clock and the shot count, shot events add to the count, and game_finished turns both into a
 * LevelResult. The report then prints the results in the order the levels ended.
 */
#include "app/lib/level_stats.h"
#include <cstdio>
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/game/game.h"
#include "src/game/level.h"

namespace popshot::app {

void LevelStats::onEvent(const std::string& event, const nlohmann::ordered_json& fields) {
    if (event == "game_started") {
        startTime_ = engine::Time::time();
        shots_ = 0;
    } else if (event == "shot") {
        ++shots_;
    } else if (event == "game_finished") {
        LevelResult r;
        r.level = fields.value("level", std::string());
        // With no game or no current level the template name stays empty; the result is kept all
        // the same.
        if (Game::instance)
            if (Level* level = Game::instance->getCurrentLevel()) r.templateName = level->gameObject().name();
        r.won = fields.value("completed", false);
        r.shots = shots_;
        r.seconds = engine::Time::time() - startTime_;
        results_.push_back(r);
    } else if (event == "panel_shown") {
        std::string panel = fields.value("panel", std::string());
        // Panels of other names are not counted.
        if (panel == "success" || panel == "failure") ++panelsShown_;
    }
}

std::string LevelStats::report() const {
    std::string out;
    char line[256];
    for (const LevelResult& r : results_) {
        std::snprintf(line, sizeof line, "level %s  template %-10s  %-4s  shots %3d  seconds %6.1f\n", r.level.c_str(),
                      r.templateName.c_str(), r.won ? "win" : "loss", r.shots, static_cast<double>(r.seconds));
        out += line;
    }
    return out;
}

}  // namespace popshot::app
