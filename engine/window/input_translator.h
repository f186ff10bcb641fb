// Turns SDL events into what the driver reads: pointer inputs for the UI,
// pause and quit requests, and the keys pressed (the driver gives them their
// meaning).
//
// One pointer at a time, as the UI handles one gesture at a time: the first
// press (left mouse button or a finger) owns the pointer until it is
// released; other fingers are ignored meanwhile. Moves are reported only
// while pressed. Touches that SDL mirrors as mouse events (and the reverse)
// are dropped, so each press arrives once. Positions are screen pixels of
// the drawable, origin lower-left, y up.
//
// A press always ends. A mouse press that leaves the window, or is released
// outside it (SDL keeps reporting a held mouse outside the window), ends as a
// cancel, as does any press held when the window loses focus, is minimised
// or goes to the background, which also pauses. A cancel never clicks, so a
// gesture given up outside the game does nothing. While paused, a press is
// the tap that resumes: it and its moves and release reach no one.
#pragma once
#include <SDL2/SDL_events.h>
#include <vector>
#include "engine/ui/pointer_input.h"

namespace engine {

// Window coordinates (points, origin top-left) to drawable pixels.
Vec2 mouseToScreen(int x, int y, int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
// SDL's normalised touch coordinates (0..1, origin top-left) to drawable pixels.
Vec2 touchToScreen(float x, float y, int drawableWidth, int drawableHeight);

class InputTranslator {
public:
    void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    void handle(const SDL_Event& event);

    std::vector<PointerInput> takePointerInputs();
    bool paused() const { return paused_; }
    // Pauses as a lost focus does (a held press ends as a cancel).
    void pause();
    // True once per press while paused.
    bool takeResumeTap();
    void resume() { paused_ = false; }
    bool quitRequested() const { return quit_; }
    // The keys pressed since the last call, in order; a key held down
    // counts once.
    std::vector<SDL_Keycode> takeKeyPresses();

private:
    enum class Owner { None, Mouse, Finger };
    void press(Owner owner, SDL_FingerID finger, Vec2 position);
    void release(Vec2 position);
    void cancel();
    bool inWindow(int x, int y) const;

    std::vector<PointerInput> queue_;
    std::vector<SDL_Keycode> keyPresses_;
    Owner owner_ = Owner::None;
    SDL_FingerID finger_ = 0;
    Vec2 last_;
    int windowWidth_ = 1, windowHeight_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
    bool paused_ = false, resumeTap_ = false, quit_ = false;
};

}  // namespace engine
