#include "app/lib/monkey.h"
#include "app/lib/panel_buttons.h"
#include "engine/core/time.h"

namespace popshot::app {

using engine::PointerInput;
using engine::Vec2;

namespace {
constexpr float OFF_SCREEN = 0.05f;  // share of the screen a press may land outside it
constexpr int MAX_IDLE_FRAMES = 30;
constexpr int MAX_DRAG_MOVES = 20;
}  // namespace

Vec2 Monkey::anywhere() {
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    return {random_.range(-OFF_SCREEN, 1 + OFF_SCREEN) * w, random_.range(-OFF_SCREEN, 1 + OFF_SCREEN) * h};
}

void Monkey::send(engine::UiSystem& ui, PointerInput::Type type, Vec2 at, std::vector<PointerInput>& sent) {
    if (left_ == 0) return;
    PointerInput input{type, at};
    ui.push(input);
    sent.push_back(input);
    --left_;
    at_ = at;
    held_ = type != PointerInput::Type::Up;
}

void Monkey::startGesture(engine::UiSystem& ui, std::vector<PointerInput>& sent) {
    std::vector<Vec2> buttons = resultPanelButtons().centres;
    // Now and then the pause button too, while no panel is up.
    if (auto pause = pauseButtonCentre(); pause && buttons.empty() && random_.below(20) == 0) buttons.push_back(*pause);
    int kind = random_.below(10);
    if (!buttons.empty() && kind < 4) {
        // A tap on a panel button, released on a later frame.
        send(ui, PointerInput::Type::Down,
             buttons[static_cast<size_t>(random_.below(static_cast<int>(buttons.size())))], sent);
    } else if (kind < 6) {
        // A press and its release in the same frame.
        Vec2 p = anywhere();
        send(ui, PointerInput::Type::Down, p, sent);
        send(ui, PointerInput::Type::Up, p, sent);
    } else if (kind < 7) {
        // A release with nothing pressed.
        send(ui, PointerInput::Type::Up, anywhere(), sent);
    } else {
        // A press held for a drag, or for a tap when no moves follow.
        send(ui, PointerInput::Type::Down, anywhere(), sent);
        dragMoves_ = random_.below(MAX_DRAG_MOVES + 1);
    }
}

void Monkey::act(engine::UiSystem& ui, std::vector<PointerInput>& sent) {
    if (left_ == 0) return;
    if (held_) {
        if (dragMoves_ > 0) {
            --dragMoves_;
            // Mostly small steps, sometimes a jump across the screen.
            Vec2 next = random_.below(8) == 0
                            ? anywhere()
                            : Vec2{at_.x + random_.range(-60.0f, 60.0f), at_.y + random_.range(-60.0f, 60.0f)};
            send(ui, PointerInput::Type::Move, next, sent);
        } else {
            send(ui, PointerInput::Type::Up, at_, sent);
            idleFrames_ = random_.below(MAX_IDLE_FRAMES + 1);
        }
        return;
    }
    if (idleFrames_ > 0) {
        --idleFrames_;
        return;
    }
    startGesture(ui, sent);
    if (!held_) idleFrames_ = random_.below(MAX_IDLE_FRAMES + 1);
}

}  // namespace popshot::app
