/*
 * Opens an SDL window with an OpenGL context and keeps the sizes, input and context state that a
 * driver reads between frames. The constructor acquires the video subsystem, the window and then
 * the context; the destructor gives them back in reverse. Events pass from SDL through pollEvents
 * to input_, while context loss arrives by callbacks that set flags and pause input_. updateSizes
 * hands the same drawable size to input_ and Screen.
 */
#include "engine/window/window.h"
#include <SDL2/SDL.h>
#include <stdexcept>
#include "engine/core/time.h"
#include "platform/backend/gl_context.h"

namespace engine {

namespace {

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

}  // namespace

Window::Window(const WindowOptions& options) {
    // Touches and mouse clicks stay apart: no synthetic copies of either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("No display");
    // SDL reads these attributes when it creates the window and the context, so they are set
    // before both. The version asked for is ES 3.0 or core 3.3.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, platformDrawsWithGles() ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        platformDrawsWithGles() ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    int width = options.width, height = options.height;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made at the display's size from the start: without a window manager
        // (or with a slow one) the switch to full screen arrives frames late.
        SDL_DisplayMode display;
        if (SDL_GetDesktopDisplayMode(0, &display) == 0) {
            width = display.w;
            height = display.h;
        }
    }
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    // A constructor that throws gets no destructor call, so each failure from here on undoes by
    // hand what has already succeeded.
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fail("Cannot open a window");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fail("No OpenGL 3.3 core or WebGL 2 context");
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    updateSizes();
    listenForContextLoss();
}

Window::~Window() {
    // The callbacks capture this, so they go before the window they report to is torn down.
    stopListeningForContextLoss();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::updateSizes() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    input_.setSizes(w, h, drawableWidth_, drawableHeight_);
    Screen::setSize(drawableWidth_, drawableHeight_);
}

void Window::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Sizes are refreshed before the event is handed on, so pointer events later in the queue
        // are converted with the new ones.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateSizes();
        input_.handle(e);
    }
}

void Window::setFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    updateSizes();
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

bool Window::takeContextRestored() {
    bool restored = contextRestored_;
    contextRestored_ = false;
    return restored;
}

void Window::listenForContextLoss() {
    listenForGlContextLoss(
        [this] {
            contextLost_ = true;
            // A loss that comes before the driver has asked withdraws the earlier restoration, so
            // it is not told to rebuild GPU objects in a lost context.
            contextRestored_ = false;
            input_.pause();
        },
        [this] {
            // Only the flags change here: input_ stays paused until resume() is called.
            contextLost_ = false;
            contextRestored_ = true;
        });
}

void Window::stopListeningForContextLoss() { stopListeningForGlContextLoss(); }

}  // namespace engine
