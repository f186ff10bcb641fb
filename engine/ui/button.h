// A clickable element. A click calls the handler named in scene data on the
// target component (see ButtonHandlers), then `onClick`, which code-built
// buttons set. The element needs a raycast-target graphic to be hit.
#pragma once
#include <functional>
#include <string>
#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class Button : public Component, public PointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    Ref<Component> target;
    std::string handler;  // e.g. "onPlayButtonClick"
    template <class V>
    void fields(V& v) {
        v("target", target);
        v("handler", handler);
    }

    // Not part of scene data, so copies made by instantiate do not have it.
    std::function<void()> onClick;

    void onPointerClick(const PointerEventData& eventData) override { click(); }
    // Does what a click does.
    void click();

private:
    void callNamedHandler();
    bool reportedBadHandler_ = false;  // a broken handler is logged once per button
};

}  // namespace engine
