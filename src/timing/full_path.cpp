/*
 * Builds the path by following parent pointers until null, appending a separator and name each
 * time.
 */
#include "src/timing/full_path.h"
#include "engine/core/game_object.h"

namespace orrery::Utils {

std::string GetFullPath(const engine::Transform& t) {
    std::string path;
    for (const engine::Transform* at = &t; at; at = at->parent()) path += " > " + at->gameObject().name();
    return path;
}

}  // namespace orrery::Utils
