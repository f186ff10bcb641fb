// dynamic_cast for components, quick where it fails. Walks of the tree test
// every component against one type, and most are not of it; a failed
// dynamic_cast climbs the component's bases comparing type names. Whether
// a component is a T depends only on its dynamic type, so the types found
// not to be T are remembered and skip the cast. (The engine runs on one
// thread.)
#pragma once
#include <typeinfo>
#include "engine/core/component.h"
#include "engine/core/type_table.h"

namespace engine {

template <class T>
T* componentAs(Component* component) {
    if (!component) return nullptr;
    static TypeTable<bool> isT;
    const std::type_info& type = typeid(*component);
    const bool* known = isT.find(type);
    if (known && !*known) return nullptr;
    T* result = dynamic_cast<T*>(component);
    if (!known) isT.put(type, result != nullptr);
    return result;
}

template <class T>
const T* componentAs(const Component* component) {
    return componentAs<T>(const_cast<Component*>(component));
}

}  // namespace engine
