// The windowed driver: the game in a portrait window (or the browser's
// canvas), mouse and touch input (or the bot, or a script), sound and
// vibration, the pause on focus loss, the kept settings toggled by keys, an
// optional trace, and screenshots for the docs and tests.
#include <SDL.h>
#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>
#include "app/lib/bot.h"
#include "app/lib/drivers.h"
#include "app/lib/event_hub.h"
#include "app/lib/key_bindings.h"
#include "app/lib/level_stats.h"
#include "app/lib/program_names.h"
#include "app/lib/run_setup.h"
#include "app/lib/runtime.h"
#include "app/lib/script.h"
#include "app/lib/trace_writer.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/gl_context_renderer.h"
#include "engine/render/render_scale.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/window/canvas_ui_source.h"
#include "engine/window/window.h"
#include "platform/backend/device_haptics.h"
#include "platform/backend/main_loop.h"
#include "src/settings/settings.h"

namespace popshot::app {

namespace {
constexpr const char* PAUSED_TEXT = "Paused - tap to continue";
// Where standard output carries the game's other output too (the
// browser's console), the trace's lines are marked as such.
const char* traceLinePrefix() { return engine::platformSharesStandardOutput() ? "trace " : ""; }

float seconds(Uint64 ticks) { return static_cast<float>(ticks) / static_cast<float>(SDL_GetPerformanceFrequency()); }

std::unique_ptr<engine::AudioBackend> openAudio() {
    std::unique_ptr<engine::AudioBackend> audio = engine::SdlMixerBackend::open();
    if (!audio) audio = std::make_unique<engine::NullAudioBackend>();
    return audio;
}

// Everything one windowed run needs from one frame to the next.
class WindowedRun {
public:
    explicit WindowedRun(const Options& options);
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    // One frame; false when the run is over.
    bool frame();
    int status() const { return status_; }

private:
    bool pausedFrame();
    void waitForNextFrame(Uint64 frameStart);

    const Options options_;
    std::unique_ptr<ScriptPlayer> script_;
    std::unique_ptr<TraceWriter> trace_;
    EventHub hub_;
    LevelStats stats_;
    engine::Window window_;
    engine::GlContextRenderer renderer_;
    engine::RenderScaleController renderScale_{engine::Application::targetFrameRate()};
    float shownScale_ = 1;
    std::unique_ptr<engine::AudioBackend> audio_ = openAudio();
    std::unique_ptr<engine::Haptics> haptics_ = engine::openDeviceHaptics();
    GameRuntime runtime_;
    engine::CanvasUiSource uiSource_{runtime_.scene()};
    engine::RenderSystem renderSystem_{runtime_.scene(), renderer_};
    std::unique_ptr<Bot> bot_;
    // A screenshot run steps a fixed frame time, so the picture is the same
    // on every machine. It stops after --seconds (default 1) of the game's
    // clock, which runs on while an interstitial holds game time still, so
    // the run always ends. Any other run with --seconds stops after that
    // much real time, pauses included.
    const bool screenshot_ = options_.screenshot.has_value();
    const float screenshotSeconds_ = options_.seconds ? *options_.seconds : 1.0f;
    const Uint64 start_ = SDL_GetPerformanceCounter();
    Uint64 last_ = start_;
    bool wasPaused_ = false;
    std::vector<engine::PointerInput> sent_;
    int status_ = 0;
};

engine::WindowOptions windowOptions(const Options& options) {
    engine::WindowOptions w;
    w.title = WINDOW_TITLE;
    w.fullscreen = options.fullscreen;
    if (options.window) std::tie(w.width, w.height) = *options.window;
    return w;
}

RuntimeSettings windowedSettings(const Options& options, EventHub& hub, engine::Haptics* haptics) {
    RuntimeSettings settings = settingsFrom(options, false);
    settings.haptics = haptics;
    settings.analyticsListener = [&hub](const services::AnalyticsEvent& e) { hub.onAnalytics(e); };
    return settings;
}

WindowedRun::WindowedRun(const Options& options)
    : options_(options),
      window_(windowOptions(options)),
      runtime_(windowedSettings(options, hub_, haptics_.get()), *audio_) {
    if (options_.script) script_ = std::make_unique<ScriptPlayer>(loadScript(*options_.script));
    if (options_.trace) {
        trace_ = std::make_unique<TraceWriter>(*options_.trace, traceLinePrefix());
        hub_.listen([this](const std::string& e, const nlohmann::ordered_json& f) { trace_->write(e, f); });
    }
    hub_.listen([this](const std::string& e, const nlohmann::ordered_json& f) { stats_.onEvent(e, f); });
    hub_.watch(runtime_.store());
    renderer_.setUiSource(&uiSource_);
    renderer_.setSceneOverlay(&runtime_.sceneOverlay());
    runtime_.scene().addSystem(renderSystem_);
    if (options_.bot)
        bot_ = std::make_unique<Bot>(options_.seed ? *options_.seed : 1, options_.botSkill.value_or(BotSkill::Best));
    // The scene's resolution follows the frame times where the browser paces
    // the frames (a phone's GPU may not fill its screen at 60 fps); on the
    // desktop, and for pictures that must be the same on every machine, it
    // stays as asked.
    if (options_.renderScale || screenshot_ || !engine::platformPacesFrames())
        renderScale_.fix(options_.renderScale.value_or(1.0f));
    shownScale_ = renderScale_.scale();
    renderer_.setRenderScale(shownScale_);
}

bool WindowedRun::frame() {
    if (window_.quitRequested()) return false;
    window_.pollEvents();
    if (window_.takeContextRestored())
        renderer_.contextRestored();
    else if (window_.contextLost() && renderer_.drawing())
        renderer_.contextLost();
    for (SDL_Keycode key : window_.takeKeyPresses())
        if (std::optional<Setting> setting = settingToggledBy(key)) Settings::toggle(*setting, &runtime_.store());
    // Also while paused: the press that the pause cut short ends in the
    // first frame after it.
    for (auto& p : window_.takePointerInputs()) runtime_.ui().push(p);
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = seconds(now - last_);
    last_ = now;
    if (!screenshot_ && options_.seconds && seconds(now - start_) >= *options_.seconds) return false;
    if (window_.paused() && !screenshot_) return pausedFrame();
    renderScale_.frame(dt);
    if (renderScale_.scale() != shownScale_) {
        shownScale_ = renderScale_.scale();
        engine::Log::info("render scale " + std::to_string(shownScale_).substr(0, 4));
    }
    renderer_.setRenderScale(shownScale_);
    sent_.clear();
    const float step = screenshot_ ? 1.0f / 60.0f : std::min(dt, 0.1f);
    if (script_) script_->feed(runtime_.ui(), engine::Time::time() + step * engine::Time::timeScale(), sent_);
    // With --levels the bot stops after that many outcomes; the last panel stays up.
    const bool botDone = options_.levels && stats_.panelsShown() >= *options_.levels;
    if (bot_ && !botDone) bot_->act(runtime_.ui(), sent_);
    runtime_.step(step);
    if (screenshot_ && engine::Time::unscaledTime() >= screenshotSeconds_) {
        status_ = engine::saveScreenshot(*options_.screenshot) ? 0 : 1;
        return false;
    }
    window_.swap();
    waitForNextFrame(now);
    return true;
}

// The game stands still under the pause overlay until a tap.
bool WindowedRun::pausedFrame() {
    if (!wasPaused_) {
        wasPaused_ = true;
        // A hidden game may be ended by the system without another frame.
        runtime_.saveNow();
        hub_.publish("paused", nlohmann::ordered_json::object());
    }
    renderer_.setOverlay(PAUSED_TEXT);
    renderer_.render(runtime_.scene());
    window_.swap();
    if (window_.takeResumeTap()) {
        window_.resume();
        renderer_.setOverlay("");
        wasPaused_ = false;
        hub_.publish("resumed", nlohmann::ordered_json::object());
    }
    if (!engine::platformPacesFrames()) SDL_Delay(30);
    return true;
}

void WindowedRun::waitForNextFrame(Uint64 frameStart) {
    int target = engine::Application::targetFrameRate();
    if (target <= 0 || screenshot_ || engine::platformPacesFrames()) return;
    float wait = 1.0f / static_cast<float>(target) - seconds(SDL_GetPerformanceCounter() - frameStart);
    if (wait > 0.002f) SDL_Delay(static_cast<Uint32>(wait * 1000));
}
}  // namespace

int runWindowed(const Options& options) {
    // Shared with the frame function, which the browser keeps calling after
    // this function has returned.
    auto run = std::make_shared<WindowedRun>(options);
    engine::runMainLoop([run] { return run->frame(); }, PROGRAM_NAME);
    return run->status();
}

}  // namespace popshot::app
