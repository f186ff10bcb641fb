#include "engine/window/main_loop.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <exception>
#include <iostream>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
struct BrowserFrames {
    std::function<bool()> frame;
    std::string program;
};

// A frame that throws ends the frames as a desktop run would end, with the
// reason on standard error (the browser's console).
void browserFrame(void* arg) {
    auto& frames = *static_cast<BrowserFrames*>(arg);
    bool more = false;
    try {
        more = frames.frame();
    } catch (const std::exception& e) {
        std::cerr << frames.program << ": " << e.what() << '\n';
    }
    if (!more) emscripten_cancel_main_loop();
}
}  // namespace

bool platformPacesFrames() { return true; }

void runMainLoop(const std::function<bool()>& frame, const std::string& program) {
    // Kept for as long as the page runs the frames.
    static BrowserFrames kept;
    kept = {frame, program};
    // Returns at once: the frames run after the caller has returned, so
    // everything they use must be owned by `frame`.
    emscripten_set_main_loop_arg(browserFrame, &kept, 0, 0);
}
#else
bool platformPacesFrames() { return false; }

void runMainLoop(const std::function<bool()>& frame, const std::string&) {
    while (frame()) {}
}
#endif

}  // namespace engine
