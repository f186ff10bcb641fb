// Plays the game through the same pointer input a person uses: dismisses the
// start panel, fires as its skill says, presses the result panels' buttons
// and closes the interstitial ads with their close button.
//   best:   aims at reachable balls of the loaded colour (a barrel when it
//           would take enemies with it), else into the sky;
//   casual: a tap every 1.2 s on a random visible ball of the loaded colour,
//           with a shaky hand, else on the sky;
//   spray:  the centre of the nearest enemy as fast as the gun fires,
//           whatever the colour;
//   person: what a person who sees only the screen does (bot_person.h).
#pragma once
#include <optional>
#include <string>
#include <vector>
#include "app/lib/bot_person.h"
#include "app/lib/bot_skill.h"
#include "engine/core/random.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/ui_system.h"

namespace popshot::app {

class Bot {
public:
    explicit Bot(uint64_t seed, BotSkill skill = BotSkill::Best) : random_(seed), skill_(skill), person_(random_) {}
    // Before each frame: the input of this frame, if any, is pushed to `ui`
    // and appended to `sent`.
    void act(engine::UiSystem& ui, std::vector<engine::PointerInput>& sent);
    // What the person's taps went at; empty for the other skills.
    std::string report() const;
    const PersonTally& personTally() const { return person_.tally(); }

    // How long the bot looks at an ad before it closes it, in real time.
    static constexpr float AD_WATCH_SECONDS = 1.0f;
    // The casual player's pace and how far its taps miss on a screen
    // 1080 pixels wide (one standard deviation on each axis).
    static constexpr float CASUAL_TAP_SECONDS = 1.2f;
    static constexpr float CASUAL_AIM_ERROR = 25;

private:
    void tap(engine::UiSystem& ui, engine::Vec2 at, std::vector<engine::PointerInput>& sent);
    bool closeInterstitial(engine::UiSystem& ui, std::vector<engine::PointerInput>& sent);
    bool pressPanelButtons(engine::UiSystem& ui, std::vector<engine::PointerInput>& sent);
    bool readPanels(engine::UiSystem& ui, std::vector<engine::PointerInput>& sent);
    std::optional<engine::Vec2> chooseShot();
    std::optional<engine::Vec2> casualShot();
    std::optional<engine::Vec2> sprayShot();

    engine::Random random_;
    BotSkill skill_;
    std::optional<engine::PointerInput> pendingUp_;
    float nextActionTime_ = 0;
    std::optional<float> adSeenAt_;  // real time
    PersonPlayer person_;
    std::optional<float> panelSeenAt_;  // the person's, game time
};

}  // namespace popshot::app
