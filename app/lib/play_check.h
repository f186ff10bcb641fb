// `popshot validate --play`: plays every level template headless, each from
// a fresh store, once with the best bot and once with an idle player who
// only taps the start panel, and reports how each run ended. Runs go to
// child processes of this program, as many at once as it may use cores; a
// run has the whole game to itself, as the game's state is one per process.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace popshot::app {

enum class PlayDriver { Best, Idle };

struct PlayRun {
    int templateIndex = 0;
    PlayDriver driver = PlayDriver::Best;
    std::string templateName;
    bool ended = false;  // an outcome within the game time allowed
    bool won = false;
    float seconds = 0;  // of game time, from the level's start to its outcome or the limit
    int shots = 0;
    int templates = 0;    // the game's number of templates, as the run saw it
    std::string failure;  // the run could not be played (a crash, a content error)
};

struct PlayCheck {
    // Game time a level may take before it counts as never ending.
    static constexpr float SECONDS_ALLOWED = 300;
    std::vector<PlayRun> runs;  // by template, the best bot's run first
    int processes = 0;
    double wallSeconds = 0;
    // Every template won by the best bot, every run ended.
    bool passed() const;
    std::string report() const;
};

// Plays one template in this process.
PlayRun playTemplate(const std::filesystem::path& contentDir, int templateIndex, PlayDriver driver);

// Plays every template of the content with both drivers, `processes` runs
// at once (the cores this process may use when not given).
PlayCheck playEveryTemplate(const std::filesystem::path& contentDir, std::optional<int> processes = std::nullopt);

}  // namespace popshot::app
