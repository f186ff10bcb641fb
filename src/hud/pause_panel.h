// The pause panel, opened by the HUD's pause button while a level is in
// play: the game stands still and dimmed behind it, and its buttons resume,
// restart the level and switch the player's settings.
#pragma once
#include "engine/ui/elements.h"
#include "src/settings/settings.h"

namespace popshot {

class PausePanel : public engine::Behaviour {
    ENGINE_COMPONENT(PausePanel)
public:
    static inline engine::Ref<PausePanel> instance;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> soundLabel, vibrationLabel, symbolsLabel;
    template <class V>
    void fields(V& v) {
        v("levelText", levelText);
        v("soundLabel", soundLabel);
        v("vibrationLabel", vibrationLabel);
        v("symbolsLabel", symbolsLabel);
    }
    void awake() override;
    void onDestroy() override;
    // The labels follow the settings however they change (a desktop's keys too).
    void update() override;
    bool isShown() const;
    // Stops game time and shows the panel; nothing once the level's outcome
    // is decided.
    void show();
    // Hides the panel and lets game time run on as before.
    void hide();

    void onPauseButtonClick() { show(); }
    void onResumeButtonClick() { hide(); }
    void onRestartButtonClick();
    void onSoundButtonClick() { toggle(Setting::Sound); }
    void onVibrationButtonClick() { toggle(Setting::Vibration); }
    void onSymbolsButtonClick() { toggle(Setting::ColourBlindSymbols); }

private:
    void toggle(Setting setting);
    void showLabels();
    float timeScaleBefore_ = 1;
};

}  // namespace popshot
