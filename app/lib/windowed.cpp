// The windowed driver: the game in a portrait window, mouse and touch input
// (or the bot, or a script), sound, the pause on focus loss, the kept
// settings toggled by keys, and screenshots for the docs and tests.
#include <SDL.h>
#include <algorithm>
#include <memory>
#include "app/lib/bot.h"
#include "app/lib/drivers.h"
#include "app/lib/run_setup.h"
#include "app/lib/runtime.h"
#include "app/lib/script.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/time.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/window/canvas_ui_source.h"
#include "engine/window/window.h"

namespace popshot::app {

namespace {
constexpr const char* SOUND_KEY = "sound_enabled";
constexpr const char* COLOUR_BLIND_KEY = "colour_blind_symbols";
constexpr const char* PAUSED_TEXT = "Paused - tap to continue";

// Flips a setting and keeps it for the next run.
void toggleKept(engine::IntStore& store, const char* key, bool& value) {
    value = !value;
    store.set(key, value ? 1 : 0);
    store.flush();
}
}  // namespace

int runWindowed(const Options& options) {
    std::unique_ptr<ScriptPlayer> script;
    if (options.script) script = std::make_unique<ScriptPlayer>(loadScript(*options.script));
    engine::WindowOptions windowOptions;
    windowOptions.fullscreen = options.fullscreen;
    engine::Window window(windowOptions);
    engine::GlRenderer renderer(options.contentDir);
    std::unique_ptr<engine::AudioBackend> audio = engine::SdlMixerBackend::open();
    engine::NullAudioBackend silence;
    GameRuntime runtime(settingsFrom(options, false), audio ? *audio : static_cast<engine::AudioBackend&>(silence));
    engine::CanvasUiSource uiSource(runtime.scene());
    renderer.setUiSource(&uiSource);
    engine::RenderSystem renderSystem(runtime.scene(), renderer);
    runtime.scene().addSystem(renderSystem);
    engine::AudioSettings::soundEnabled = runtime.store().get(SOUND_KEY, 1) != 0;
    engine::RenderSettings::colorBlindSymbols = runtime.store().get(COLOUR_BLIND_KEY, 0) != 0;
    std::unique_ptr<Bot> bot;
    if (options.bot)
        bot = std::make_unique<Bot>(options.seed ? *options.seed : 1, options.botSkill.value_or(BotSkill::Best));

    // A screenshot run steps a fixed frame time, so the picture is the same
    // on every machine. It stops after --seconds (default 1) of the game's
    // clock, which runs on while an interstitial holds game time still, so
    // the run always ends. Any other run with --seconds stops after that
    // much real time, pauses included.
    const bool screenshot = options.screenshot.has_value();
    const float screenshotSeconds = options.seconds ? *options.seconds : 1.0f;
    const Uint64 start = SDL_GetPerformanceCounter();
    auto seconds = [](Uint64 ticks) {
        return static_cast<float>(ticks) / static_cast<float>(SDL_GetPerformanceFrequency());
    };
    Uint64 last = start;
    std::vector<engine::PointerInput> sent;
    while (!window.quitRequested()) {
        window.pollEvents();
        if (window.takeSoundToggle()) toggleKept(runtime.store(), SOUND_KEY, engine::AudioSettings::soundEnabled);
        if (window.takeColourBlindToggle())
            toggleKept(runtime.store(), COLOUR_BLIND_KEY, engine::RenderSettings::colorBlindSymbols);
        // Also while paused: the press that the pause cut short ends in the
        // first frame after it.
        for (auto& p : window.takePointerInputs()) runtime.ui().push(p);
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = seconds(now - last);
        last = now;
        if (!screenshot && options.seconds && seconds(now - start) >= *options.seconds) break;
        if (window.paused() && !screenshot) {
            renderer.setOverlay(PAUSED_TEXT);
            renderer.render(runtime.scene());
            window.swap();
            if (window.takeResumeTap()) {
                window.resume();
                renderer.setOverlay("");
            }
            SDL_Delay(30);
            continue;
        }
        sent.clear();
        const float step = screenshot ? 1.0f / 60.0f : std::min(dt, 0.1f);
        if (script) script->feed(runtime.ui(), engine::Time::time() + step * engine::Time::timeScale(), sent);
        if (bot) bot->act(runtime.ui(), sent);
        runtime.step(step);
        if (screenshot && engine::Time::unscaledTime() >= screenshotSeconds) {
            return engine::saveScreenshot(*options.screenshot) ? 0 : 1;
        }
        window.swap();
        int target = engine::Application::targetFrameRate();
        if (target > 0 && !screenshot) {
            float wait = 1.0f / static_cast<float>(target) - seconds(SDL_GetPerformanceCounter() - now);
            if (wait > 0.002f) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    return 0;
}

}  // namespace popshot::app
