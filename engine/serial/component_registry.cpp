/*
 * Keeps component types findable by registered name and by C++ type, and turns the findings of
 * validators into errors that carry a file and a JSON path. The name map owns the entries, while
 * the type map only points at them.
 */
#include "engine/serial/component_registry.h"
#include <cstdio>
#include "engine/core/game_object.h"
#include "engine/json/json_path.h"

namespace engine::serial {

void ValidationContext::fieldError(const std::string& field, const std::string& message) {
    errors_.push_back({file_, jsonKey(path_, field), message});
}

void ValidationContext::elementError(const std::string& field, size_t index, const std::string& message) {
    errors_.push_back({file_, jsonIndex(jsonKey(path_, field), index), message});
}

void ValidationContext::objectError(const GameObject& object, const std::string& key, const std::string& message) {
    // With no site, or no path known for the object, the message is reported without the key.
    std::string at = site_ ? site_->pathOf(object) : std::string();
    if (at.empty()) return error(message);
    errors_.push_back({file_, key.empty() ? at : jsonKey(at, key), message});
}

bool ValidationContext::inRange(const std::string& field, double value, double lowest, double highest) {
    // Both bounds are allowed; NaN fails the comparisons and is reported.
    if (value >= lowest && value <= highest) return true;
    fieldError(field, rangeMessage(value, lowest, highest));
    return false;
}

std::string rangeMessage(double value, double lowest, double highest) {
    auto text = [](double x) {
        // Six significant digits: 1e6 prints as 1e+06.
        char out[32];
        std::snprintf(out, sizeof out, "%g", x);
        return std::string(out);
    };
    return "must be from " + text(lowest) + " to " + text(highest) + ", found " + text(value);
}

void ComponentRegistry::insert(Entry entry) {
    // Both maps are checked before either changes, so a throw leaves the registry as it was.
    if (byName_.contains(entry.name) || byType_.contains(entry.type))
        throw std::logic_error("component type registered twice: " + entry.name);
    // The entry lives on the heap, so the pointer in the type map stays good when ownership moves
    // into the name map.
    auto owned = std::make_unique<Entry>(std::move(entry));
    byType_[owned->type] = owned.get();
    std::string name = owned->name;
    byName_[name] = std::move(owned);
}

const ComponentRegistry::Entry* ComponentRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentRegistry::Entry* ComponentRegistry::find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : byName_) out.push_back(name);
    return out;
}

}  // namespace engine::serial
