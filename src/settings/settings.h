// The player's settings: sound, vibration and the colour-blind symbols.
// They are kept in the persistent store and take effect at once. Every
// change goes through toggle(), whether from a key on a desktop or from a
// button of the pause panel.
#pragma once

namespace engine {
class IntStore;
}

namespace popshot {

enum class Setting { Sound, Vibration, ColourBlindSymbols };

class Settings {
public:
    // The store key of a setting, also its name in the trace.
    static const char* key(Setting setting);
    // Reads the kept settings; absent ones are sound and vibration on,
    // symbols off.
    static void load(const engine::IntStore& store);
    static bool get(Setting setting);
    // Flips a setting, keeps it in the store (when there is one) and
    // reports a `setting_changed` event.
    static void toggle(Setting setting, engine::IntStore* store);

private:
    static void set(Setting setting, bool value);
    static inline bool vibrationEnabled_ = true;
    static inline bool colourBlindSymbols_ = false;
};

}  // namespace popshot
