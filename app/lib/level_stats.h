// Per-level results of a run (template, outcome, shots, seconds), gathered
// from the event stream; the bot prints them at the end of a run.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace popshot::app {

struct LevelResult {
    std::string level;  // the level number as reported
    std::string templateName;
    bool won = false;
    int shots = 0;
    float seconds = 0;
};

class LevelStats {
public:
    void onEvent(const std::string& event, const nlohmann::ordered_json& fields);
    const std::vector<LevelResult>& results() const { return results_; }
    int panelsShown() const { return panelsShown_; }
    std::string report() const;

private:
    std::vector<LevelResult> results_;
    float startTime_ = 0;
    int shots_ = 0;
    int panelsShown_ = 0;
};

}  // namespace popshot::app
