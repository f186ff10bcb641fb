// The guarded call into a component (Component::guardedCall), for the
// engine's code that calls components: scene passes, triggers, pointers.
#pragma once
#include <exception>
#include "engine/core/component.h"

namespace engine {

template <class F>
bool Component::guardedCall(ComponentCall call, F&& body) noexcept {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        reportFault(call, e.what());
    } catch (...) {
        reportFault(call, "unknown exception");
    }
    return false;
}

}  // namespace engine
