/*
 * Runs the handler named in scene data first and the code-set callback second. The name is looked
 * up at each click, so a handler registered after the button was made is still found.
 */
#include "engine/ui/button.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button_handlers.h"

namespace engine {

void Button::click() {
    if (!handler.empty()) callNamedHandler();
    if (onClick) {
        // The callback may replace onClick while it runs.
        auto callback = onClick;
        callback();
    }
}

void Button::callNamedHandler() {
    Component* t = target.get();
    // With no target the lookup is skipped, as the key needs the target's type name.
    const ButtonHandlers::Handler* h = t ? ButtonHandlers::find(t->typeName(), handler) : nullptr;
    if (h) {
        auto call = *h;  // the handler may register others meanwhile
        call(*t);
        return;
    }
    if (reportedBadHandler_) return;
    reportedBadHandler_ = true;
    std::string where = "Button " + gameObject().name() + ": handler " + handler;
    Log::error(t ? where + " is not registered for " + t->typeName() : where + " has no target");
}

}  // namespace engine
