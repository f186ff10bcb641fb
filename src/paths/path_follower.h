// Walks a character along its Path: turns toward the next waypoint, then
// advances along its own forward axis, and reports each arrival to its
// character. It never advances to the next waypoint by itself.
#pragma once
#include "engine/physics/rigidbody.h"
#include "src/paths/path.h"
#include "src/paths/path_follower_character.h"

namespace popshot {

class PathFollower : public Updateable {
    ENGINE_COMPONENT(PathFollower)
public:
    engine::Ref<PathFollowerCharacter> pathFollowerCharacter;
    engine::Ref<Path> path;
    float forwardSpeed = 1;
    float angleSpeed = 0.5f;
    float currentSpeed = 0;
    template <class V>
    void fields(V& v) {
        v("pathFollowerCharacter", pathFollowerCharacter);
        v("path", path);
        v("forwardSpeed", forwardSpeed);
        v("angleSpeed", angleSpeed);
    }

    void awake() override;
    void doUpdate() override;

    // Begins the route at the waypoint at `index`.
    void start();
    void maybeGoToNextTarget();
    PathElement* getTargetPathElement() const { return targetPathElement.get(); }
    PathElement* getCurrentPathElement() const { return currentPathElement.get(); }
    int getIndex() const { return index; }

private:
    engine::Ref<PathElement> currentPathElement;
    engine::Ref<PathElement> targetPathElement;
    engine::Ref<engine::Transform> helper;
    float lastSpeedChangeTime = 0;
    int index = 0;
    engine::Ref<engine::Rigidbody> myRigidbody;

    engine::Vec3 movedPosition() const;
    void moveTo(engine::Vec3 position);
    void stopBody();
};

}  // namespace popshot
