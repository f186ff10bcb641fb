/*
 * Carries calls from C++ into the page's JavaScript: each engine::page function forwards to an
 * EM_JS body, which checks that its target exists before calling it.
 */
#include "platform/browser/page_bridge.h"
#include <emscripten.h>

namespace {

EM_JS(void, tellPageFramesStarted, (), {
    if (Module.onFramesStarted) Module.onFramesStarted();
});
EM_JS(void, tellPageFramesEnded, (const char* reason), {
    if (Module.onFramesEnded) Module.onFramesEnded(UTF8ToString(reason));
});
EM_JS(void, askPageToPersistFiles, (), {
    if (Module.persistFiles) Module.persistFiles();
});
// Where the browser has no userActivation to ask, the call goes ahead; otherwise hasBeenActive
// must be true.
EM_JS(void, vibrateAfterATouch, (int ms), {
    if (navigator.vibrate && (!navigator.userActivation || navigator.userActivation.hasBeenActive))
        navigator.vibrate(ms);
});

}  // namespace

namespace engine::page {

void tellFramesStarted() { tellPageFramesStarted(); }
void tellFramesEnded(const char* reason) { tellPageFramesEnded(reason); }
void persistFiles() { askPageToPersistFiles(); }
void vibrate(int milliseconds) { vibrateAfterATouch(milliseconds); }

}  // namespace engine::page
