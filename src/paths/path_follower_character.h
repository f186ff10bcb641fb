// A character walked along a route by its PathFollower: the player or an
// enemy. It decides what happens at each waypoint.
#pragma once
#include "engine/core/object.h"
#include "src/paths/updateable.h"

namespace popshot {

class PathFollower;
class PathElement;

class PathFollowerCharacter : public Updateable {
public:
    engine::Ref<PathFollower> pathFollower;
    virtual void onPathElementReached(PathElement& targetPathElement, bool isLast) = 0;
};

}  // namespace popshot
