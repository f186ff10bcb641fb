// Seeded random pointer input for robustness runs: taps, presses, drags and
// releases anywhere on screen (and a little off it), odd orders included (a
// release with nothing pressed, a press and release in one frame), and now
// and then a press on a shown panel's button, so levels go on, or on the
// pause button.
#pragma once
#include <cstdint>
#include <vector>
#include "engine/core/random.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/ui_system.h"

namespace popshot::app {

class Monkey {
public:
    Monkey(uint64_t seed, int64_t events) : random_(seed), left_(events) {}
    // Before each frame: the input of this frame, if any, is pushed to `ui`
    // and appended to `sent`.
    void act(engine::UiSystem& ui, std::vector<engine::PointerInput>& sent);
    bool done() const { return left_ == 0; }

private:
    void send(engine::UiSystem& ui, engine::PointerInput::Type type, engine::Vec2 at,
              std::vector<engine::PointerInput>& sent);
    void startGesture(engine::UiSystem& ui, std::vector<engine::PointerInput>& sent);
    engine::Vec2 anywhere();

    engine::Random random_;
    int64_t left_;
    int idleFrames_ = 0;
    int dragMoves_ = 0;  // moves left in the drag under way
    bool held_ = false;
    engine::Vec2 at_;
};

}  // namespace popshot::app
