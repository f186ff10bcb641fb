/*
 * Holds three on/off settings in static variables, sound in the engine's own audio settings and
 * the other two here, and saves them as 1 or 0. load() passes stored values through set() without
 * tracing or saving; toggle() flips the live value first, then traces it and writes it out.
 */
#include "src/settings/settings.h"
#include "engine/audio/audio_settings.h"
#include "engine/storage/int_store.h"
#include "src/trace/trace.h"

namespace popshot {

namespace {
constexpr Setting ALL[] = {Setting::Sound, Setting::Vibration, Setting::ColourBlindSymbols};

bool byDefault(Setting setting) { return setting != Setting::ColourBlindSymbols; }
}  // namespace

const char* Settings::key(Setting setting) {
    switch (setting) {
        case Setting::Sound: return "sound_enabled";
        case Setting::Vibration: return "vibration_enabled";
        case Setting::ColourBlindSymbols: return "colour_blind_symbols";
    }
    return "";
}

void Settings::load(const engine::IntStore& store) {
    // An absent key falls back to the default, and a stored number other than 0 counts as on.
    for (Setting s : ALL) set(s, store.get(key(s), byDefault(s) ? 1 : 0) != 0);
}

bool Settings::get(Setting setting) {
    switch (setting) {
        case Setting::Sound: return engine::AudioSettings::soundEnabled;
        case Setting::Vibration: return vibrationEnabled_;
        case Setting::ColourBlindSymbols: return colourBlindSymbols_;
    }
    return false;
}

void Settings::set(Setting setting, bool value) {
    switch (setting) {
        case Setting::Sound: engine::AudioSettings::soundEnabled = value; break;
        case Setting::Vibration: vibrationEnabled_ = value; break;
        case Setting::ColourBlindSymbols: colourBlindSymbols_ = value; break;
    }
}

// With a null store the flip still takes effect and is traced, but nothing keeps it for the next
// load().
void Settings::toggle(Setting setting, engine::IntStore* store) {
    bool value = !get(setting);
    set(setting, value);
    trace::emit("setting_changed", {{"name", key(setting)}, {"value", value}});
    if (store) {
        store->set(key(setting), value ? 1 : 0);
        store->flush();
    }
}

}  // namespace popshot
