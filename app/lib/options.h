// The command line of popshot; USAGE below lists the flags.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include "app/lib/bot_skill.h"

namespace popshot::app {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    enum class Mode { Window, Headless, Validate, Generate, Help };
    Mode mode = Mode::Window;
    std::optional<float> seconds;
    std::optional<int64_t> frames;
    float fps = 60;
    std::optional<uint64_t> seed;
    std::optional<std::string> dataDir;
    int screenWidth = 1080, screenHeight = 1920;
    std::optional<std::string> script;
    bool bot = false;
    std::optional<BotSkill> botSkill;  // only with the bot; its best by default
    std::optional<int64_t> monkey;     // seeded random pointer events
    std::optional<int> levels;
    std::optional<std::string> trace;
    std::optional<std::string> record;
    bool stats = false;
    std::optional<std::string> screenshot;
    bool fullscreen = false;
    std::optional<std::pair<int, int>> window;  // --window W x H; 540x960 without it
    std::optional<float> renderScale;           // the 3D scene's fixed render scale
    std::string contentDir = "content";
    // generate: where levels/ is written (empty: the content folder).
    std::string generateOut;
    bool play = false;  // validate --play: every template is played too
};

// Throws UsageError with one line saying what is wrong.
Options parseOptions(const std::vector<std::string>& args);

extern const char* const USAGE;

}  // namespace popshot::app
