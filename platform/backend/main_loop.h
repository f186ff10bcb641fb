// Runs a driver's frame function until it returns false. On the desktop
// that is a plain loop and this returns when the loop ends; in the browser
// the page's animation frames call the function and this returns at once,
// so the function must own (share) everything its frames use. A frame that
// throws there ends the frames with "<program>: <what>" on standard error,
// as the program's own errors read. The page hears of both ends of the
// frames: Module.onFramesStarted() and Module.onFramesEnded(reason), the
// reason empty when the run simply ended.
#pragma once
#include <functional>
#include <string>

namespace engine {

// True where the platform paces the frames itself (the browser's animation
// frames): a driver then neither sleeps nor limits its frame rate, and
// runMainLoop returns before the frames run.
bool platformPacesFrames();

// True where standard output is a console that carries other output too
// (the browser's), so lines meant for a reader need a mark of their own.
bool platformSharesStandardOutput();

void runMainLoop(const std::function<bool()>& frame, const std::string& program);

}  // namespace engine
