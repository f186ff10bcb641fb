/*
 * Keeps one process-wide map from target type and handler name to the call.
 */
#include "engine/ui/button_handlers.h"
#include <map>
#include <utility>

namespace engine {

namespace {
using Key = std::pair<std::string, std::string>;
// Built on first use, so registrations made by other files' static initialisers find it ready.
std::map<Key, ButtonHandlers::Handler>& registry() {
    static std::map<Key, ButtonHandlers::Handler> handlers;
    return handlers;
}
}  // namespace

void ButtonHandlers::add(const std::string& type, const std::string& name, Handler handler) {
    registry()[{type, name}] = std::move(handler);
}

const ButtonHandlers::Handler* ButtonHandlers::find(const std::string& type, const std::string& name) {
    auto it = registry().find({type, name});
    // The pointer stays valid as others are added, since map nodes do not move.
    return it == registry().end() ? nullptr : &it->second;
}

}  // namespace engine
