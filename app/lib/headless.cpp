// The headless driver: no window and no sound, a fixed frame time, input
// from a script or the bot, and a trace of what happened.
#include <iostream>
#include <memory>
#include "app/lib/bot.h"
#include "app/lib/drivers.h"
#include "app/lib/event_hub.h"
#include "app/lib/level_stats.h"
#include "app/lib/run_setup.h"
#include "app/lib/runtime.h"
#include "app/lib/script.h"
#include "app/lib/trace_writer.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace popshot::app {

namespace {
constexpr float DEFAULT_SECONDS = 600;
}

int runHeadless(const Options& options) {
    engine::Screen::setSize(options.screenWidth, options.screenHeight);
    std::unique_ptr<ScriptPlayer> script;
    if (options.script) script = std::make_unique<ScriptPlayer>(loadScript(*options.script));
    std::unique_ptr<TraceWriter> trace;
    if (options.trace) trace = std::make_unique<TraceWriter>(*options.trace);
    std::unique_ptr<ScriptRecorder> recorder;
    if (options.record) recorder = std::make_unique<ScriptRecorder>(*options.record);

    EventHub hub;
    LevelStats stats;
    hub.listen([&](const std::string& e, const nlohmann::ordered_json& f) { stats.onEvent(e, f); });
    if (trace) hub.listen([&](const std::string& e, const nlohmann::ordered_json& f) { trace->write(e, f); });

    RuntimeSettings settings = settingsFrom(options, true);
    settings.analyticsListener = [&](const platform::AnalyticsEvent& e) { hub.onAnalytics(e); };
    engine::NullAudioBackend audio;
    GameRuntime runtime(settings, audio);
    hub.watch(runtime.store());
    std::unique_ptr<Bot> bot;
    if (options.bot) bot = std::make_unique<Bot>(options.seed ? *options.seed : engine::Random::shared().next());

    const float dt = 1.0f / options.fps;
    const bool untilLevels = options.levels && !options.seconds && !options.frames;
    const float seconds = options.seconds ? *options.seconds : DEFAULT_SECONDS;
    std::vector<engine::PointerInput> sent;
    for (int64_t frame = 0;; ++frame) {
        if (options.frames && frame >= *options.frames) break;
        if (!options.frames && !untilLevels && engine::Time::time() >= seconds) break;
        if (options.levels && stats.panelsShown() >= *options.levels) break;
        if (untilLevels && engine::Time::unscaledTime() >= DEFAULT_SECONDS * *options.levels) break;
        sent.clear();
        float frameEnd = engine::Time::time() + dt * engine::Time::timeScale();
        if (script) script->feed(runtime.ui(), frameEnd, sent);
        if (bot) bot->act(runtime.ui(), sent);
        if (recorder)
            for (auto& p : sent) recorder->record(frameEnd, p);
        runtime.step(dt);
    }
    if (bot) std::cout << stats.report();
    return 0;
}

}  // namespace popshot::app
