// Component types known to content files, by name. The engine registers its
// own (registerEngineComponents); the game adds its types at start-up:
//
//     registry.add<Wave>("Wave", [](const Wave& w, ValidationContext& v) {
//         if (w.enemies.empty()) v.fieldError("enemies", "a wave needs at least one enemy");
//     });
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>
#include "engine/core/component.h"
#include "engine/serial/field_reader.h"
#include "engine/serial/validation_context.h"

namespace engine::serial {

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<std::unique_ptr<Component>()> create;
        std::function<void(Component&, FieldReader&)> readFields;
        std::function<void(const Component&, ValidationContext&)> validate;  // may be empty
    };

    template <class T>
    void add(const std::string& name, std::function<void(const T&, ValidationContext&)> validator = {}) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        Entry entry{name,
                    std::type_index(typeid(T)),
                    [] { return std::make_unique<T>(); },
                    [](Component& c, FieldReader& reader) { static_cast<T&>(c).fields(reader); },
                    {}};
        if (validator)
            entry.validate = [validator](const Component& c, ValidationContext& v) {
                validator(static_cast<const T&>(c), v);
            };
        insert(std::move(entry));
    }

    const Entry* find(const std::string& name) const;
    const Entry* find(const std::type_info& type) const;
    // Registered names, sorted.
    std::vector<std::string> names() const;

private:
    void insert(Entry entry);
    std::map<std::string, std::unique_ptr<Entry>> byName_;
    std::map<std::type_index, const Entry*> byType_;
};

}  // namespace engine::serial
