/*
 * Carries calls into a component and keeps its enabled state in step with its notifications. A
 * change made by setEnabled() passes through guardedCall(), which catches what the callback throws
 * and hands it to reportFault() for the log. Access to the transform, scene and object name goes
 * through gameObject_, which is null until GameObject::attach() sets it, so those calls need an
 * attached component.
 */
#include "engine/core/component.h"
#include "engine/core/component_guard.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

const char* componentCallName(ComponentCall call) {
    switch (call) {
        case ComponentCall::Awake: return "awake";
        case ComponentCall::OnEnable: return "onEnable";
        case ComponentCall::OnStart: return "onStart";
        case ComponentCall::FixedUpdate: return "fixedUpdate";
        case ComponentCall::Update: return "update";
        case ComponentCall::LateUpdate: return "lateUpdate";
        case ComponentCall::OnDisable: return "onDisable";
        case ComponentCall::OnDestroy: return "onDestroy";
        case ComponentCall::OnTriggerEnter: return "onTriggerEnter";
        case ComponentCall::OnPointerDown: return "onPointerDown";
        case ComponentCall::OnBeginDrag: return "onBeginDrag";
        case ComponentCall::OnDrag: return "onDrag";
        case ComponentCall::OnEndDrag: return "onEndDrag";
        case ComponentCall::OnPointerClick: return "onPointerClick";
        case ComponentCall::OnPointerCancel: return "onPointerCancel";
        case ComponentCall::IsRaycastLocationValid: return "isRaycastLocationValid";
    }
    return "call";
}

// Checks the last enumerator, so a call added after it must replace it here: bit 16 would be cut
// off by the cast to uint16_t and its faults logged every time.
static_assert(static_cast<unsigned>(ComponentCall::IsRaycastLocationValid) < 16, "one bit of faultsReported_ each");

void Component::reportFault(ComponentCall call, const char* what) noexcept {
    // Update has the value 4, so its bit is 16.
    auto bit = static_cast<uint16_t>(1u << static_cast<unsigned>(call));
    if (faultsReported_ & bit) return;
    faultsReported_ |= bit;
    Log::error(std::string(typeName()) + "." + componentCallName(call) + "() on " + gameObject_->name() +
               " failed: " + what);
}

Transform& Component::transform() const { return gameObject_->transform(); }

Scene& Component::scene() const { return gameObject_->scene(); }

bool Component::guardedCall(ComponentCall call, void (Component::*method)()) noexcept {
    // Calling through the member pointer still dispatches virtually, so &Component::onEnable
    // reaches the derived override.
    return guardedCall(call, [this, method] { (this->*method)(); });
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // awoken_ is tested first, so a component not yet attached can be switched without reading its
    // null gameObject_.
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    if (enabled && !enableNotified_) {
        // Set before the call: if onEnable() disables its own component, the nested
        // setEnabled(false) finds the flag set and runs onDisable().
        enableNotified_ = true;
        guardedCall(ComponentCall::OnEnable, &Component::onEnable);
    } else if (!enabled && enableNotified_) {
        enableNotified_ = false;
        guardedCall(ComponentCall::OnDisable, &Component::onDisable);
    }
}

void Component::destroy() { gameObject_->scene().requestDestroy(*this); }

}  // namespace engine
