// Components: the pieces of behaviour attached to a game object.
//
// Lifecycle calls, in frame order: pointer events; onStart() before the first
// update; fixedUpdate() per physics step; update(); engine systems;
// lateUpdate(); rendering; end-of-frame destruction. awake() and onEnable()
// run when the object is created or first becomes active. (The first-frame
// call is onStart so that components keep the plain name start() for
// operations of their own, such as starting a route.)
#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

// The engine's calls into a component, each guarded on its own.
enum class ComponentCall : uint8_t {
    Awake,
    OnEnable,
    OnStart,
    FixedUpdate,
    Update,
    LateUpdate,
    OnDisable,
    OnDestroy,
    OnTriggerEnter,
    OnPointerDown,
    OnBeginDrag,
    OnDrag,
    OnEndDrag,
    OnPointerClick,
    OnPointerCancel,
    IsRaycastLocationValid,
};

const char* componentCallName(ComponentCall call);

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;

    // A disabled component gets no per-frame calls; plain calls still work.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Removes this component at the end of the frame.
    void destroy();
    bool isDestroyRequested() const { return destroyRequested_; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // The editor-visible fields; a component with fields declares its own
    // list (calling its base class's list first when that has one).
    template <class V>
    void fields(V&) {}

    // Clone hooks and frameCalls(), declared by ENGINE_COMPONENT.
    virtual const char* typeName() const = 0;
    // The per-frame calls the type overrides (FrameCall bits): the scene
    // walks only the components that do something in each pass.
    virtual unsigned frameCalls() const = 0;
    virtual std::unique_ptr<Component> cloneEmpty() const = 0;
    virtual void copyFieldsFrom(const Component& src, const RemapTable& table) = 0;

    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;

    // Makes one of the engine's calls into this component. A failure thrown
    // from it ends only that call: it is logged as an error with the
    // object's name, once per component and kind of call (not every frame),
    // and the engine goes on with the next component. False when it threw.
    // The template is defined in component_guard.h, for the engine's few
    // callers.
    template <class F>
    bool guardedCall(ComponentCall call, F&& body) noexcept;
    bool guardedCall(ComponentCall call, void (Component::*method)()) noexcept;

private:
    friend class GameObject;
    friend class Scene;
    void reportFault(ComponentCall call, const char* what) noexcept;
    GameObject* gameObject_ = nullptr;
    uint16_t faultsReported_ = 0;  // a bit per ComponentCall
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // onEnable was called last, not onDisable
    bool destroyRequested_ = false;
};

// Plain scripted components read better as behaviours.
using Behaviour = Component;

enum FrameCall : unsigned { CallsFixedUpdate = 1, CallsUpdate = 2, CallsLateUpdate = 4 };

// Read from a type's member pointers (taken where the type's own access
// rules hold): a call that nothing between the type and Component overrides
// keeps Component's member pointer type.
template <class FixedUpdate, class Update, class LateUpdate>
constexpr unsigned frameCallsFrom() {
    using Inherited = void (Component::*)();
    return (std::is_same_v<FixedUpdate, Inherited> ? 0u : CallsFixedUpdate) |
           (std::is_same_v<Update, Inherited> ? 0u : CallsUpdate) |
           (std::is_same_v<LateUpdate, Inherited> ? 0u : CallsLateUpdate);
}

}  // namespace engine
