// Plays the game through the same pointer input a person uses: dismisses the
// start panel, fires as its skill says, presses the result panels' buttons
// and closes the interstitial ads with their close button.
//   best:   aims at reachable balls of the loaded colour (a barrel when it
//           would take enemies with it), else into the sky;
//   casual: a tap every 1.2 s on a random visible ball of the loaded colour,
//           with a shaky hand, else on the sky;
//   spray:  the centre of the nearest enemy as fast as the gun fires,
//           whatever the colour.
#pragma once
#include <optional>
#include <vector>
#include "app/lib/bot_skill.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/ui_system.h"

namespace popshot {
class StageBase;
}

namespace popshot::app {

class Bot {
public:
    explicit Bot(uint64_t seed, BotSkill skill = BotSkill::Best) : random_(seed), skill_(skill) {}
    // Before each frame: the input of this frame, if any, is pushed to `ui`
    // and appended to `sent`.
    void act(engine::UiSystem& ui, std::vector<engine::PointerInput>& sent);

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
    void fireBest(engine::UiSystem& ui, std::vector<engine::PointerInput>& sent);
    std::optional<engine::Vec2> chooseShot();
    std::optional<engine::Vec2> casualShot();
    std::optional<engine::Vec2> sprayShot();

    engine::Random random_;
    BotSkill skill_;
    std::optional<engine::PointerInput> pendingUp_;
    float nextActionTime_ = 0;
    std::optional<float> adSeenAt_;  // real time
    // Shots since a figure last lost one of its own balls. Balls stuck on a
    // figure can shield its last own balls, and every hit holds the enemy
    // back. After a long run of such shots the bot holds its fire for a
    // while, so that the enemies walk on and the picture changes; after a
    // second run it turns careful: it fires at a figure only when the group
    // the shot pops holds an own ball (else into the sky), and after every
    // few such shots that still cost nothing it holds its fire again. After a
    // long careful spell without a gain it stops firing until the wave
    // changes. So the enemy keeps coming closer, and the wave ends either way.
    int fruitlessShots_ = 0;
    int carefulMisses_ = 0;
    bool carefulAim_ = false;      // the shot being fired: careful, at a figure
    bool lastCarefulAim_ = false;  // the one before, judged now
    int ownBallsLeft_ = 0;
    int ownBallsBefore_ = -1;
    engine::Ref<StageBase> stage_;
};

}  // namespace popshot::app
