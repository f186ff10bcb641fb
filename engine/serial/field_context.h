// What the field reader needs from whoever loads a file: errors, assets,
// prefab templates and the binding of local ids once the file is built.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include "engine/serial/asset_key.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::serial {

// What a local id ("#stage2") names: an object, or one of its components.
struct LocalTarget {
    GameObject* object = nullptr;
    Component* component = nullptr;  // null for an object id
    std::string description;         // "object 'Stage 2' (#stage2)", for messages
};

class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual void error(const std::string& jsonPath, const std::string& message) = 0;
    // The shared asset at content path `path`, or null after reporting why.
    virtual std::shared_ptr<void> asset(AssetKey type, const std::string& path, const std::string& jsonPath) = 0;
    // The root of the loaded prefab template, or null after reporting why.
    virtual GameObject* prefab(const std::string& path, const std::string& jsonPath) = 0;
    // Calls `bind` once every id of the file is known; it returns an error
    // message, or an empty string when the reference fits.
    using Binder = std::function<std::string(const LocalTarget&)>;
    virtual void bindLater(const std::string& id, const std::string& jsonPath, Binder bind) = 0;
    // Name of a component type for messages: registered name, else the C++ name.
    virtual std::string typeName(const std::type_info& type) const = 0;
};

}  // namespace engine::serial
