// Pointer data: the raw presses and moves the window layer and the headless
// driver queue, and what the event system hands to handlers. Screen pixels,
// origin at the lower-left corner, y up.
#pragma once
#include "engine/math/vec.h"

namespace engine {

struct PointerInput {
    // Cancel ends a press without a release: the pointer left the window or
    // the window lost focus. It never clicks.
    enum class Type { Down, Move, Up, Cancel };
    Type type = Type::Down;
    Vec2 position;
};

struct PointerEventData {
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where the press began
    // Drag events: movement since the previous drag event (since the press
    // for the first), so the deltas of a drag add up to position - pressPosition.
    Vec2 delta;
};

}  // namespace engine
