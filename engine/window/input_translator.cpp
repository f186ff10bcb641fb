/*
 * Filters SDL events down to one owned pointer and queues its press, moves and end in drawable
 * pixels. owner_ is the central state: a press sets it, a release or cancel clears it, and pointer
 * events from anything but the owner are dropped. Pausing cancels an open press and turns new ones
 * into a resume tap until resume() is called. The take functions empty what they return, so each
 * input or key is handed out once. Sizes must be set before events are handled, as positions are
 * converted on arrival.
 */
#include "engine/window/input_translator.h"
#include <SDL2/SDL_touch.h>
#include <utility>

namespace engine {

// In a window 600 points high with a drawable of 1200 pixels, y = 0 becomes (600 - 0.5) * 2 = 1199
// and y = 599 becomes 1.
Vec2 mouseToScreen(int x, int y, int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // A window size of zero would divide by zero, so the scale falls back to 1.
    float sx = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
    float sy = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
    // The centre of the pointed-at point, measured from the bottom.
    return {(static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(windowHeight - y) - 0.5f) * sy};
}

// A touch at y = 0.25 on a drawable 800 pixels high lands at 600, measured from the bottom.
Vec2 touchToScreen(float x, float y, int drawableWidth, int drawableHeight) {
    return {x * static_cast<float>(drawableWidth), (1 - y) * static_cast<float>(drawableHeight)};
}

void InputTranslator::setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
}

std::vector<PointerInput> InputTranslator::takePointerInputs() {
    std::vector<PointerInput> out;
    out.swap(queue_);
    return out;
}

bool InputTranslator::takeResumeTap() { return std::exchange(resumeTap_, false); }

std::vector<SDL_Keycode> InputTranslator::takeKeyPresses() { return std::exchange(keyPresses_, {}); }

void InputTranslator::press(Owner owner, SDL_FingerID finger, Vec2 position) {
    if (owner_ != Owner::None) return;
    // The owner stays None for a resume tap, so its moves and release are dropped even if resume()
    // is called while it is still held.
    if (paused_) {
        resumeTap_ = true;
        return;
    }
    owner_ = owner;
    finger_ = finger;
    last_ = position;
    queue_.push_back({PointerInput::Type::Down, position});
}

void InputTranslator::release(Vec2 position) {
    owner_ = Owner::None;
    queue_.push_back({PointerInput::Type::Up, position});
}

// A lost focus carries no pointer position, so the last one recorded by the press or its moves is
// sent.
void InputTranslator::cancel() {
    owner_ = Owner::None;
    queue_.push_back({PointerInput::Type::Cancel, last_});
}

void InputTranslator::pause() {
    paused_ = true;
    if (owner_ != Owner::None) cancel();
}

// The far edges are excluded: in a window 800 wide, x = 799 is inside and 800 is outside.
bool InputTranslator::inWindow(int x, int y) const { return x >= 0 && y >= 0 && x < windowWidth_ && y < windowHeight_; }

void InputTranslator::handle(const SDL_Event& e) {
    auto mouse = [&](int x, int y) {
        return mouseToScreen(x, y, windowWidth_, windowHeight_, drawableWidth_, drawableHeight_);
    };
    auto touch = [&](const SDL_TouchFingerEvent& f) {
        return touchToScreen(f.x, f.y, drawableWidth_, drawableHeight_);
    };
    // SDL_Event is a union, so tfinger is read only once the type shows a finger event.
    bool ownFinger = owner_ == Owner::Finger && (e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP) &&
                     e.tfinger.fingerId == finger_;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                press(Owner::Mouse, 0, mouse(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A press already cancelled by leaving the window has no owner any more, so its later
            // button-up adds nothing to the queue.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && owner_ == Owner::Mouse) {
                if (inWindow(e.button.x, e.button.y))
                    release(mouse(e.button.x, e.button.y));
                else
                    cancel();
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && owner_ == Owner::Mouse) {
                last_ = mouse(e.motion.x, e.motion.y);
                queue_.push_back({PointerInput::Type::Move, last_});
            }
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) press(Owner::Finger, e.tfinger.fingerId, touch(e.tfinger));
            break;
        case SDL_FINGERMOTION:
            if (ownFinger) {
                last_ = touch(e.tfinger);
                queue_.push_back({PointerInput::Type::Move, last_});
            }
            break;
        case SDL_FINGERUP:
            if (ownFinger) release(touch(e.tfinger));
            break;
        case SDL_WINDOWEVENT:
            // A hidden page (another tab, a locked phone) pauses as a lost focus does.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN)
                pause();
            if (e.window.event == SDL_WINDOWEVENT_LEAVE && owner_ == Owner::Mouse) cancel();
            break;
        case SDL_APP_WILLENTERBACKGROUND: pause(); break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) keyPresses_.push_back(e.key.keysym.sym);
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; break;
        default: break;
    }
}

}  // namespace engine
