// Runs a driver's frame function until it returns false. On the desktop
// that is a plain loop and this returns when the loop ends; in the browser
// the page's animation frames call the function and this returns at once,
// so the function must own (share) everything its frames use.
#pragma once
#include <functional>

namespace engine {

// True where the platform paces the frames itself (the browser's animation
// frames): a driver then neither sleeps nor limits its frame rate.
bool platformPacesFrames();

void runMainLoop(std::function<bool()> frame);

}  // namespace engine
