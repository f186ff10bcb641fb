// The game's window on SDL2 with an OpenGL 3.3 core context (OpenGL ES 3.0
// where the platform draws with it): portrait, resizable, high-DPI aware
// (everything is measured in drawable pixels, which Screen reports), full
// screen on request.
//
// A driver's frame:
//     window.pollEvents();
//     for (auto& p : window.takePointerInputs()) uiSystem.push(p);
//     scene.step(dt);            // the RenderSystem draws
//     window.swap();
// and reads paused(), quitRequested() and the keys pressed in between.
#pragma once
#include <string>
#include <vector>
#include "engine/window/input_translator.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title;  // the program hands its name in
    int width = 540;    // window points; the drawable may have more pixels
    int height = 960;
    bool fullscreen = false;
    bool hidden = false;  // for tests and off-screen runs
    bool vsync = true;
};

class Window {
public:
    // Throws std::runtime_error when there is no display or no such context.
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads every pending event and keeps Screen at the drawable size.
    void pollEvents();
    std::vector<PointerInput> takePointerInputs() { return input_.takePointerInputs(); }
    // Set when the window loses focus or the app goes to the background;
    // the driver shows the pause overlay and calls resume() on a tap.
    bool paused() const { return input_.paused(); }
    bool takeResumeTap() { return input_.takeResumeTap(); }
    void resume() { input_.resume(); }
    bool quitRequested() const { return input_.quitRequested(); }
    std::vector<SDL_Keycode> takeKeyPresses() { return input_.takeKeyPresses(); }

    // The browser may take the page's WebGL context away (a phone does it to
    // a page in the background, or short of memory) and give it back later,
    // with every GPU object gone. A lost context pauses the game, as a lost
    // focus does; the driver draws nothing until it is restored, then makes
    // its GPU objects again. A desktop context is never lost.
    bool contextLost() const { return contextLost_; }
    // True once after the context has come back.
    bool takeContextRestored();

    void setFullscreen(bool fullscreen);
    // Shows the frame drawn since the last swap.
    void swap();
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }

private:
    void updateSizes();
    void listenForContextLoss();
    void stopListeningForContextLoss();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    InputTranslator input_;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    bool contextLost_ = false, contextRestored_ = false;
};

}  // namespace engine
