// dynamic_cast for components, quick where it fails. Walks of the tree test
// every component against one type, and most are not of it; a failed
// dynamic_cast climbs the component's bases comparing type names. Whether
// a component is a T depends only on its dynamic type, so the few types
// found not to be T are remembered and skip the cast. (The engine runs on
// one thread.)
#pragma once
#include <typeinfo>
#include <vector>
#include "engine/core/component.h"

namespace engine {

template <class T>
T* componentAs(Component* component) {
    if (!component) return nullptr;
    static std::vector<const std::type_info*> notT;
    const std::type_info* type = &typeid(*component);
    for (const std::type_info* known : notT)
        if (known == type) return nullptr;
    T* result = dynamic_cast<T*>(component);
    if (!result) notT.push_back(type);
    return result;
}

template <class T>
const T* componentAs(const Component* component) {
    return componentAs<T>(const_cast<Component*>(component));
}

}  // namespace engine
