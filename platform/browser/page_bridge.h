// The calls from the program to the page around it (app/web/page.js), each
// answered by a function the page puts on Module, and to the browser's own
// interfaces. A page without the function leaves the call unanswered.
#pragma once

namespace engine::page {

// Module.onFramesStarted(): the game's frames run.
void tellFramesStarted();
// Module.onFramesEnded(reason): the frames have ended, `reason` empty when
// the run simply ended. The page says so on screen (and why), so an ended
// game never leaves a still or blank canvas.
void tellFramesEnded(const char* reason);
// Module.persistFiles(): copy the data folder to IndexedDB.
void persistFiles();
// navigator.vibrate(ms), once the player has touched the page: browsers
// refuse (and complain of) vibration before that, as when the bot plays.
void vibrate(int milliseconds);

}  // namespace engine::page
