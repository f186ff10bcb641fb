#include "platform/backend/main_loop.h"
#include <emscripten.h>
#include <exception>
#include <iostream>
#include "platform/browser/page_bridge.h"

namespace engine {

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
    std::string reason;
    try {
        more = frames.frame();
    } catch (const std::exception& e) {
        reason = frames.program + ": " + e.what();
        std::cerr << reason << '\n';
    }
    if (more) return;
    emscripten_cancel_main_loop();
    page::tellFramesEnded(reason.c_str());
}

}  // namespace

bool platformPacesFrames() { return true; }

bool platformSharesStandardOutput() { return true; }

void runMainLoop(const std::function<bool()>& frame, const std::string& program) {
    // Kept for as long as the page runs the frames.
    static BrowserFrames kept;
    kept = {frame, program};
    // Returns at once: the frames run after the caller has returned, so
    // everything they use must be owned by `frame`.
    emscripten_set_main_loop_arg(browserFrame, &kept, 0, 0);
    page::tellFramesStarted();
}

}  // namespace engine
