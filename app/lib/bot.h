// Plays the game through the same pointer input a person uses: dismisses the
// start panel, aims at reachable balls of the loaded colour (a barrel when it
// would take enemies with it), fires, presses the result panels' buttons
// and closes the interstitial ads with their close button.
#pragma once
#include <optional>
#include <vector>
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
    explicit Bot(uint64_t seed) : random_(seed) {}
    // Before each frame: the input of this frame, if any, is pushed to `ui`
    // and appended to `sent`.
    void act(engine::UiSystem& ui, std::vector<engine::PointerInput>& sent);

    // How long the bot looks at an ad before it closes it, in real time.
    static constexpr float AD_WATCH_SECONDS = 1.0f;

private:
    void tap(engine::UiSystem& ui, engine::Vec2 at, std::vector<engine::PointerInput>& sent);
    bool closeInterstitial(engine::UiSystem& ui, std::vector<engine::PointerInput>& sent);
    bool pressPanelButtons(engine::UiSystem& ui, std::vector<engine::PointerInput>& sent);
    std::optional<engine::Vec2> chooseShot();

    engine::Random random_;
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
