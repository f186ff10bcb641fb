/*
 * Collects the waypoints once and answers lookups by index. An index equal to the count is the
 * ordinary end of the route and gives null quietly, while a negative or larger one gives null with
 * a warning.
 */
#include "src/paths/path.h"
#include <string>
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace popshot {

void Path::awake() {
    // The list is also a field in fields() and may already hold entries, which would otherwise
    // stand before the collected ones.
    pathElements.clear();
    for (PathElement* e : gameObject().getComponentsInChildren<PathElement>()) pathElements.emplace_back(e);
}

PathElement* Path::getNextPathElement(int index) const {
    int length = count();
    if (index < 0) {
        engine::Log::warning("Path.getNextPathElement() index: " + std::to_string(index) + " lest then 0");
        return nullptr;
    }
    if (index > length) {
        engine::Log::warning("Path.getNextPathElement() index: " + std::to_string(index) +
                             " out of range pathElements.Length: " + std::to_string(length));
        return nullptr;
    }
    // With 3 waypoints, index 3 ends here and index 4 has already been warned about.
    if (index == length) return nullptr;
    return pathElements[static_cast<size_t>(index)].get();
}

bool Path::isLast(int index) const {
    int length = count();
    if (index > length)
        engine::Log::error("Path.isLast() index: " + std::to_string(index) +
                           " out of range pathElements.Length: " + std::to_string(length));
    // With 3 waypoints only index 2 is the last; on an empty path index 0 is not.
    return length == index + 1;
}

}  // namespace popshot
