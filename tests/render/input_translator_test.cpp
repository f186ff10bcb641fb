/*
 * Feeds hand-built SDL events to an InputTranslator and checks what the game gets from them:
 * pointer inputs in drawable pixels, key presses, a pause state, resume taps and a quit request.
 * The small builders at the top make the events; a test passes them to handle() in order and then
 * drains the results with the take functions. The translator remembers which finger or button
 * holds the pointer and whether it is paused, so the same event can count in one order and be
 * dropped in another. setSizes() comes before the first event, since positions are scaled by the
 * window and drawable sizes.
 */
#include "engine/window/input_translator.h"
#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

// Positions are in window points with y counted downwards, as SDL reports them. The default
// `which` of 0 is an ordinary mouse; SDL_TOUCH_MOUSEID there marks an event that SDL derived from
// a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not points, so the drawable size alone
// turns them into pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.touchId = touch;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

using Type = PointerInput::Type;

class InputTranslatorTest : public ::testing::Test {
protected:
    // A high-DPI window: 540 x 960 points, twice as many pixels.
    void SetUp() override { input.setSizes(540, 960, 1080, 1920); }
    InputTranslator input;
};

// A mouse position gets half a point added to reach the middle of its point, then y is flipped and
// both are scaled: (100, 200) becomes (100.5 * 2, (960 - 200.5) * 2) = (201, 1519). A touch is
// already a continuous fraction and gets no half: 0.25 gives 0.25 * 1080 = 270 across and (1 -
// 0.25) * 1920 = 1440 up.
TEST(PointerMapping, FlipsYAndScalesToDrawablePixels) {
    EXPECT_EQ(mouseToScreen(0, 0, 540, 960, 540, 960), (Vec2{0.5f, 959.5f}));
    EXPECT_EQ(mouseToScreen(539, 959, 540, 960, 540, 960), (Vec2{539.5f, 0.5f}));
    EXPECT_EQ(mouseToScreen(100, 200, 540, 960, 1080, 1920), (Vec2{201, 1519}));
    EXPECT_EQ(touchToScreen(0.25f, 0.25f, 1080, 1920), (Vec2{270, 1440}));
}

TEST_F(InputTranslatorTest, AMouseDragBecomesDownMovesUp) {
    input.handle(mouseMotion(10, 10));  // hovering is no pointer input
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    input.handle(mouseMotion(110, 200));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 120, 200));
    auto got = input.takePointerInputs();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].type, Type::Down);
    EXPECT_EQ(got[0].position, (Vec2{201, 1519}));
    EXPECT_EQ(got[1].type, Type::Move);
    EXPECT_EQ(got[2].type, Type::Up);
    // Taking the inputs empties the queue, so a second take must not deliver the drag again.
    EXPECT_TRUE(input.takePointerInputs().empty());
}

// SDL can report one touch as a mouse event too, and a mouse press as a touch. Counting both would
// press twice, so the copies are told apart by their special ids and dropped.
TEST_F(InputTranslatorTest, MouseCopiesOfTouchesAndOtherButtonsAreIgnored) {
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT));
    input.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    EXPECT_TRUE(input.takePointerInputs().empty());
}

// Finger 7 presses first, so the press, move and release of finger 8 and the mouse press give
// nothing while it is held. Once 7 is lifted the pointer is free and the next press of 8 counts,
// which makes four inputs out of eight events.
TEST_F(InputTranslatorTest, TheFirstFingerOwnsThePointerUntilLifted) {
    input.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5));
    input.handle(finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
    input.handle(finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f));
    input.handle(finger(SDL_FINGERUP, 8, 0.2f, 0.2f));
    input.handle(finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    input.handle(finger(SDL_FINGERDOWN, 8, 0.5f, 1));
    auto got = input.takePointerInputs();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].type, Type::Down);
    EXPECT_EQ(got[0].position, (Vec2{540, 960}));
    EXPECT_EQ(got[1].type, Type::Move);
    EXPECT_EQ(got[1].position, (Vec2{540, 1440}));
    EXPECT_EQ(got[2].type, Type::Up);
    EXPECT_EQ(got[3].type, Type::Down);
    EXPECT_EQ(got[3].position, (Vec2{540, 0}));
}

SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

struct PressEnd {
    const char* name;
    SDL_Event press, end;
    Type ends;
    bool pauses;
};

// However a held press ends, it ends once: a release in the window is an
// Up there; leaving the window, a release outside it and losing the window
// cancel at the last position inside, and nothing of that press follows.
TEST_F(InputTranslatorTest, EveryHeldPressEndsOnce) {
    const SDL_Event mouseDown = mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    const SDL_Event fingerDown = finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    const std::vector<PressEnd> cases = {
        {"mouse released inside", mouseDown, mouseButton(SDL_MOUSEBUTTONUP, 539, 959), Type::Up, false},
        {"mouse released left of the window", mouseDown, mouseButton(SDL_MOUSEBUTTONUP, -1, 200), Type::Cancel, false},
        {"mouse released below the window", mouseDown, mouseButton(SDL_MOUSEBUTTONUP, 100, 960), Type::Cancel, false},
        {"mouse leaves the window", mouseDown, windowEvent(SDL_WINDOWEVENT_LEAVE), Type::Cancel, false},
        {"focus lost with the mouse held", mouseDown, windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Type::Cancel, true},
        {"focus lost with a finger held", fingerDown, windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Type::Cancel, true},
        {"minimised", fingerDown, windowEvent(SDL_WINDOWEVENT_MINIMIZED), Type::Cancel, true},
        {"to the background", mouseDown, appEvent(SDL_APP_WILLENTERBACKGROUND), Type::Cancel, true},
    };
    for (const PressEnd& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new translator, because a pause or a held press left by one case would
        // change the next.
        InputTranslator in;
        in.setSizes(540, 960, 1080, 1920);
        in.handle(c.press);
        in.handle(c.end);
        auto got = in.takePointerInputs();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].type, Type::Down);
        EXPECT_EQ(got[1].type, c.ends);
        // No move came in between, so the last position inside is that of the press: the release
        // at (-1, 200) cancels at (201, 1519), not at a point outside.
        if (c.ends == Type::Cancel) {
            EXPECT_EQ(got[1].position, got[0].position);
        }
        EXPECT_EQ(in.paused(), c.pauses);
        // The rest of that press is no second end.
        const bool mouse = c.press.type == SDL_MOUSEBUTTONDOWN;
        in.handle(mouse ? mouseMotion(120, 220) : finger(SDL_FINGERMOTION, 7, 0.6f, 0.6f));
        in.handle(mouse ? mouseButton(SDL_MOUSEBUTTONUP, 120, 220) : finger(SDL_FINGERUP, 7, 0.6f, 0.6f));
        EXPECT_TRUE(in.takePointerInputs().empty());
    }
}

// The tap that ends a pause is not game input: neither its press, nor its
// moves, nor its release.
TEST_F(InputTranslatorTest, WhilePausedAPressIsTheResumeTap) {
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(input.takeResumeTap());
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    EXPECT_TRUE(input.takeResumeTap());
    EXPECT_FALSE(input.takeResumeTap());
    input.resume();
    EXPECT_FALSE(input.paused());
    // The button went down during the pause, so its move and release still belong to the resume
    // tap even though the game is running again.
    input.handle(mouseMotion(150, 200));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 150, 200));
    EXPECT_TRUE(input.takePointerInputs().empty());
    // A fresh press must work at once; the swallowed tap may not leave the pointer held.
    input.handle(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    auto got = input.takePointerInputs();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, Type::Down);
}

TEST_F(InputTranslatorTest, BackgroundMinimiseQuitAndKeyPresses) {
    input.handle(appEvent(SDL_APP_WILLENTERBACKGROUND));
    EXPECT_TRUE(input.paused());
    input.resume();
    input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(input.paused());

    // Every key is passed on once per press, in order; a held key's repeats are not.
    input.handle(key(SDLK_m));
    // The translator is still paused here, so this also shows that a pause does not hold back key
    // presses.
    input.handle(key(SDLK_m, true));
    input.handle(key(SDLK_x));
    input.handle(key(SDLK_m));
    EXPECT_EQ(input.takeKeyPresses(), (std::vector<SDL_Keycode>{SDLK_m, SDLK_x, SDLK_m}));
    EXPECT_TRUE(input.takeKeyPresses().empty());

    EXPECT_FALSE(input.quitRequested());
    input.handle(appEvent(SDL_QUIT));
    EXPECT_TRUE(input.quitRequested());
}

}  // namespace
}  // namespace engine
