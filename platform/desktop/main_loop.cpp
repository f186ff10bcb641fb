/*
 * Runs frames back to back on the caller's thread; a frame's exception reaches the caller.
 */
#include "platform/backend/main_loop.h"

namespace engine {

bool platformPacesFrames() { return false; }

bool platformSharesStandardOutput() { return false; }

void runMainLoop(const std::function<bool()>& frame, const std::string&) {
    while (frame()) {}
}

}  // namespace engine
