// Bullet's dynamics world, with new moving objects placed in the broadphase
// at the bounds they keep from their first step on.
#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

// Bullet places a new object in its tree at its bare bounds; the first step
// widens a moving object's bounds by the contact threshold, which takes it
// out of the tree, puts it back and pairs it a second time. Here a moving
// (kinematic or dynamic) object goes in at the widened bounds at once, and a
// static one, whose bounds Bullet never widens, as before.
class InsertingWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
};

}  // namespace engine::detail
