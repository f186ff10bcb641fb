// The headless driver: no window and no sound, a fixed frame time, input
// from a script, the bot or the monkey, and a trace of what happened.
#include <chrono>
#include <iostream>
#include <memory>
#include "app/lib/bot.h"
#include "app/lib/drivers.h"
#include "app/lib/event_hub.h"
#include "app/lib/frame_stats.h"
#include "app/lib/level_stats.h"
#include "app/lib/monkey.h"
#include "app/lib/run_setup.h"
#include "app/lib/runtime.h"
#include "app/lib/script.h"
#include "app/lib/trace_writer.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace popshot::app {

namespace {
constexpr float DEFAULT_SECONDS = 600;
// Game time a level may take before a run waiting for outcomes gives up.
constexpr float SECONDS_PER_LEVEL = 600;
// Frame time a run limited by game time waits while game time stands still
// (the pause panel left up) before it gives up.
constexpr float STILL_SECONDS = 600;
}  // namespace

// Sets up input, listeners and runtime, then steps the runtime until one of the limits is met.
// Returns 0 when a limit ended the run, and 1 when the awaited outcomes did not come or game time
// stood still.
int runHeadless(const Options& options) {
    engine::Screen::setSize(options.screenWidth, options.screenHeight);
    std::unique_ptr<ScriptPlayer> script;
    if (options.script) script = std::make_unique<ScriptPlayer>(loadScript(*options.script));
    std::unique_ptr<TraceWriter> trace;
    if (options.trace) trace = std::make_unique<TraceWriter>(*options.trace);
    std::unique_ptr<ScriptRecorder> recorder;
    if (options.record) recorder = std::make_unique<ScriptRecorder>(*options.record);

    // Built before the runtime, and so destroyed after it: the runtime's analytics and store
    // callbacks refer to the hub.
    EventHub hub;
    LevelStats stats;
    // Listeners go in before the runtime is built, since publish() keeps nothing for latecomers
    // and any event raised during the build would miss them.
    hub.listen([&](const std::string& e, const nlohmann::ordered_json& f) { stats.onEvent(e, f); });
    FrameStats frameStats;
    if (options.stats) hub.listen([&](const std::string& e, const nlohmann::ordered_json&) { frameStats.onEvent(e); });
    if (trace) hub.listen([&](const std::string& e, const nlohmann::ordered_json& f) { trace->write(e, f); });

    RuntimeSettings settings = settingsFrom(options, true);
    settings.analyticsListener = [&](const services::AnalyticsEvent& e) { hub.onAnalytics(e); };
    engine::NullAudioBackend audio;
    GameRuntime runtime(settings, audio);
    hub.watch(runtime.store());
    // With --seed the same number seeds the bot or monkey directly; without it one draw is taken
    // from the shared generator, whether or not either plays.
    const uint64_t inputSeed = options.seed ? *options.seed : engine::Random::shared().next();
    std::unique_ptr<Bot> bot;
    if (options.bot) bot = std::make_unique<Bot>(inputSeed, options.botSkill.value_or(BotSkill::Best));
    std::unique_ptr<Monkey> monkey;
    if (options.monkey) monkey = std::make_unique<Monkey>(inputSeed, *options.monkey);

    const float dt = 1.0f / options.fps;
    // A limit in seconds or frames overrides the open-ended ones. With --levels 3 alone,
    // untilLevels holds and the run gives up at 600 * 3 = 1800 s; with --seconds 60 added, it ends
    // at 60 s or at the third panel, whichever comes first, and 60 s is no failure. With no limit
    // and no monkey, bySeconds holds with 600 s.
    const bool bounded = options.seconds || options.frames;
    const bool untilLevels = options.levels && !bounded;
    const bool untilMonkey = monkey && !bounded;
    const bool bySeconds = options.seconds || (!bounded && !untilLevels && !untilMonkey);
    const float seconds = options.seconds ? *options.seconds : DEFAULT_SECONDS;
    bool stalled = false, stood = false;
    // The last game time that differed from the one before, and the unscaled time when that was
    // noticed; their gap shows how long game time has stood still.
    float gameTimeSeen = engine::Time::time(), seenAt = engine::Time::unscaledTime();
    std::vector<engine::PointerInput> sent;
    for (int64_t frame = 0;; ++frame) {
        if (options.frames && frame >= *options.frames) break;
        // Half a frame of slack, so that float rounding neither adds a frame nor drops one.
        if (bySeconds && engine::Time::time() + 0.5f * dt * engine::Time::timeScale() > seconds) break;
        if (engine::Time::time() != gameTimeSeen) {
            gameTimeSeen = engine::Time::time();
            seenAt = engine::Time::unscaledTime();
        } else if (bySeconds && engine::Time::unscaledTime() - seenAt > STILL_SECONDS) {
            stood = true;
            break;
        }
        // Holds beside any other limit: enough panels end the run even when --seconds or --frames
        // has not been reached.
        if (options.levels && stats.panelsShown() >= *options.levels) break;
        if (untilMonkey && monkey->done()) break;
        // When the monkey's last event is what ends the run, missing outcomes are no failure, so
        // this check is left out.
        if (untilLevels && !untilMonkey &&
            engine::Time::unscaledTime() >= SECONDS_PER_LEVEL * static_cast<float>(*options.levels)) {
            stalled = true;
            break;
        }
        sent.clear();
        // Game time at the end of this frame: at 60 fps, time 10 and time scale 0.5 it is 10 +
        // 0.0083. The script is fed and the recorder stamps input with this same value, so
        // recording and replay share one clock.
        float frameEnd = engine::Time::time() + dt * engine::Time::timeScale();
        if (script) script->feed(runtime.ui(), frameEnd, sent);
        if (bot) bot->act(runtime.ui(), sent);
        if (monkey) monkey->act(runtime.ui(), sent);
        if (recorder)
            for (auto& p : sent) recorder->record(frameEnd, p);
        // Only the step is timed, not the making or recording of input. Events it raises reach
        // frameStats before frame() gets its time.
        auto start = std::chrono::steady_clock::now();
        runtime.step(dt);
        if (options.stats)
            frameStats.frame(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // The trace may have standard output to itself.
    std::ostream& report = options.trace && *options.trace == "-" ? std::cerr : std::cout;
    if (bot) report << stats.report() << bot->report();
    if (options.stats) report << frameStats.report();
    // The reports above are already out, so a run that fails still shows what it gathered.
    if (stalled) {
        std::cerr << "popshot: only " << stats.panelsShown() << " of " << *options.levels << " outcomes after "
                  << SECONDS_PER_LEVEL * static_cast<float>(*options.levels) << " s of game time\n";
        return 1;
    }
    if (stood) {
        std::cerr << "popshot: game time stood still for " << STILL_SECONDS
                  << " s of frames (the pause panel left up?), short of --seconds\n";
        return 1;
    }
    return 0;
}

}  // namespace popshot::app
