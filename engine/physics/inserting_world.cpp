/*
 * Adds static objects through Bullet's own path, and does the listing and broadphase entry of
 * moving ones itself so that it can choose their bounds.
 */
#include "engine/physics/inserting_world.h"

namespace engine::detail {

void InsertingWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    if (object->isStaticObject()) {
        btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
        return;
    }
    // Read before the push, so it is the slot the object is about to take; Bullet uses this index
    // to remove it.
    object->setWorldArrayIndex(m_collisionObjects.size());
    m_collisionObjects.push_back(object);
    btVector3 low, high;
    const btCollisionShape& shape = *object->getCollisionShape();
    shape.getAabb(object->getWorldTransform(), low, high);
    // As btCollisionWorld::updateSingleAabb widens them.
    btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    object->setBroadphaseHandle(getBroadphase()->createProxy(low - threshold, high + threshold, shape.getShapeType(),
                                                             object, group, mask, m_dispatcher1));
}

}  // namespace engine::detail
