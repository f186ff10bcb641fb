// Field reflection. Each component lists its editor-visible fields once:
//
//     template <class V> void fields(V& v) { v("speed", speed); v("target", target); }
//
// The same list serves cloning (here), loading from scene data and
// validation (engine/serial). Nothing else knows field names as strings.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>
#include "engine/core/object.h"
#include "engine/core/remap_table.h"

namespace engine {

namespace reflect {

struct AddressCollector {
    std::vector<const void*>& addresses;
    template <class T>
    void operator()(const char*, T& field) {
        addresses.push_back(&field);
    }
};

template <class T>
void remap(T&, const RemapTable&) {}

template <class T>
void remap(Ref<T>& ref, const RemapTable& table) {
    if (Object* target = ref.object()) {
        if (Object* copy = table.find(target)) ref = Ref<T>::fromObject(copy, ref);
    }
}

template <class T>
void remap(std::vector<T>& list, const RemapTable& table) {
    for (auto& item : list) remap(item, table);
}

struct Copier {
    const std::vector<const void*>& source;
    const RemapTable& table;
    size_t next = 0;
    template <class T>
    void operator()(const char*, T& field) {
        field = *static_cast<const T*>(source[next++]);
        remap(field, table);
    }
};

}  // namespace reflect

// Copies every listed field of `src` into `dst` (same type), remapping
// references into the copy.
template <class T>
void copyFields(const T& src, T& dst, const RemapTable& table) {
    // One list of field addresses per type, kept from copy to copy: a level
    // copy copies thousands of components, and copying a field runs no
    // copy of its own.
    static std::vector<const void*> addresses;
    addresses.clear();
    reflect::AddressCollector collector{addresses};
    const_cast<T&>(src).fields(collector);
    reflect::Copier copier{addresses, table};
    dst.fields(copier);
}

}  // namespace engine

// Declares the clone hooks of a component class; put it in the class body.
#define ENGINE_COMPONENT(Type)                                                                          \
public:                                                                                                 \
    const char* typeName() const override { return #Type; }                                             \
    unsigned frameCalls() const override {                                                              \
        return engine::frameCallsFrom<decltype(&Type::fixedUpdate), decltype(&Type::update),            \
                                      decltype(&Type::lateUpdate)>();                                   \
    }                                                                                                   \
    std::unique_ptr<engine::Component> cloneEmpty() const override { return std::make_unique<Type>(); } \
    void copyFieldsFrom(const engine::Component& src, const engine::RemapTable& t) override {           \
        engine::copyFields(static_cast<const Type&>(src), *this, t);                                    \
    }                                                                                                   \
                                                                                                        \
private:
