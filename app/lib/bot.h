// Plays the game through the same pointer input a person uses: dismisses the
// start panel, aims at reachable balls of the loaded colour (a barrel when it
// would take enemies with it), fires, and presses the result panels' buttons.
#pragma once
#include <optional>
#include <vector>
#include "engine/core/random.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/ui_system.h"

namespace popshot::app {

class Bot {
public:
    explicit Bot(uint64_t seed) : random_(seed) {}
    // Before each frame: the input of this frame, if any, is pushed to `ui`
    // and appended to `sent`.
    void act(engine::UiSystem& ui, std::vector<engine::PointerInput>& sent);

private:
    void tap(engine::UiSystem& ui, engine::Vec2 at, std::vector<engine::PointerInput>& sent);
    bool pressPanelButtons(engine::UiSystem& ui, std::vector<engine::PointerInput>& sent);
    std::optional<engine::Vec2> chooseShot();

    engine::Random random_;
    std::optional<engine::PointerInput> pendingUp_;
    float nextActionTime_ = 0;
    // Shots since a figure last lost one of its own balls; after a long run
    // of them the bot holds its fire for a while, so that the enemies walk on
    // and the picture changes (balls stuck in front of a figure can shield it).
    int fruitlessShots_ = 0;
    int ownBallsLeft_ = 0;
    int ownBallsBefore_ = -1;
};

}  // namespace popshot::app
