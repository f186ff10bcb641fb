#include "platform/backend/gl_context.h"
#include <emscripten/html5.h>

namespace engine {

namespace {

// SDL draws into the page's canvas, the one with this id.
constexpr const char* CANVAS = "#canvas";

struct ContextLossListener {
    std::function<void()> lost, restored;
};
ContextLossListener listener;

}  // namespace

void listenForGlContextLoss(const std::function<void()>& lost, const std::function<void()>& restored) {
    listener = {lost, restored};
    // Saying the event was handled (true) is what lets the browser restore
    // the context later.
    emscripten_set_webglcontextlost_callback(CANVAS, nullptr, EM_FALSE, [](int, const void*, void*) -> EM_BOOL {
        if (listener.lost) listener.lost();
        return EM_TRUE;
    });
    emscripten_set_webglcontextrestored_callback(CANVAS, nullptr, EM_FALSE, [](int, const void*, void*) -> EM_BOOL {
        if (listener.restored) listener.restored();
        return EM_TRUE;
    });
}

void stopListeningForGlContextLoss() {
    emscripten_set_webglcontextlost_callback(CANVAS, nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(CANVAS, nullptr, EM_FALSE, nullptr);
    listener = {};
}

}  // namespace engine
