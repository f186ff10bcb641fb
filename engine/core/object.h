// Object identity and weak references.
//
// Every scene object (game objects and their components) gets a handle of
// index and generation from one registry. A `Ref<T>` keeps only the handle,
// so it can tell a live target from one that has been deleted: the slot's
// generation moves on when its object goes, and a free list reuses slots.
#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>
#include "engine/core/object_pool.h"

namespace engine {

struct Handle {
    uint32_t index = 0;  // 0 is the null handle
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

class Object;

class ObjectRegistry {
public:
    static Handle add(Object* object);
    static void remove(Handle handle);
    static Object* resolve(Handle handle) {
        const Slot* s = liveSlot(handle);
        return s ? s->object : nullptr;
    }
    static size_t liveCount();
    // A number kept in a live object's slot for whoever copies it
    // (RemapTable); 0 until set. It outlives its user and its object (a
    // newcomer in the slot finds the old note), so a user checks it.
    static void setNote(Handle handle, uint32_t note) {
        if (Slot* s = liveSlot(handle)) s->note = note;
    }
    static uint32_t note(Handle handle) {
        const Slot* s = liveSlot(handle);
        return s ? s->note : 0;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
        uint32_t note = 0;  // fills the slot's padding
    };
    static Slot* liveSlot(Handle handle) {
        if (handle.index == 0 || handle.index >= slots().size()) return nullptr;
        Slot& s = slots()[handle.index];
        return s.generation == handle.generation ? &s : nullptr;
    }
    // Defined here so that resolving a reference is inlined whole.
    static std::vector<Slot>& slots() {
        static std::vector<Slot> s(1);
        return s;
    }
    static std::vector<uint32_t>& freeList() {
        static std::vector<uint32_t> f;
        return f;
    }
};

// Base of everything the scene may destroy.
class Object {
public:
    Object() : handle_(ObjectRegistry::add(this)) {}
    virtual ~Object() { ObjectRegistry::remove(handle_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    Handle handle() const { return handle_; }

    // Game objects and components come and go by the thousand at a level
    // change: their memory comes from per-size free lists (object_pool.h).
    static void* operator new(std::size_t size) { return detail::allocateObject(size); }
    static void operator delete(void* block, std::size_t size) noexcept { detail::freeObject(block, size); }

private:
    Handle handle_;
};

namespace detail {
// The faults of weak references, written to the log (object.cpp).
void reportDeadUse(Handle handle, const std::type_info& type);
void reportWrongType(const Object& target, const Object* sample);
}  // namespace detail

// Weak reference to a scene object: answers whether its target still exists.
// get() is for a target that may be gone; -> and * are for one that must be
// there, and using them on a destroyed or empty reference is a fault: logged
// once per target, an assertion in debug builds, and null otherwise.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return static_cast<T*>(ObjectRegistry::resolve(handle_)); }
    // The target as a plain object; usable where T is only declared.
    Object* object() const { return ObjectRegistry::resolve(handle_); }
    // A reference to `target`, which must have exactly the type of `known`'s
    // live target (as a copy of that target has), so it is a T; T need only
    // be declared here. Any other object, or no live target to compare with,
    // gives an empty reference and an error.
    static Ref fromObject(Object* target, const Ref& known) {
        Ref r;
        if (!target) return r;
        const Object* sample = known.object();
        if (sample && typeid(*target) == typeid(*sample))
            r.handle_ = target->handle();
        else
            detail::reportWrongType(*target, sample);
        return r;
    }
    T* operator->() const { return live(); }
    T& operator*() const { return *live(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    Handle handle() const { return handle_; }
    bool isNull() const { return handle_.index == 0; }
    bool operator==(const Ref& o) const { return handle_ == o.handle_; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { handle_ = {}; }

private:
    T* live() const {
        T* target = get();
        if (!target) detail::reportDeadUse(handle_, typeid(T));
        return target;
    }

    Handle handle_;
};

}  // namespace engine
