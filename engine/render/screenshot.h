// Saves what has been drawn into the default framebuffer's back buffer as a
// PNG: call it after the frame is rendered and before the window swaps.
#pragma once
#include <string>

namespace engine {

// Needs a current context; false (and an error in the log) on failure.
bool saveScreenshot(const std::string& path);

}  // namespace engine
