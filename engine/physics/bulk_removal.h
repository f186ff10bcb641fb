// Taking many collision objects out of a Bullet world at once (a subtree of
// objects destroyed or disabled together). Bullet's own removal walks the whole pair
// cache twice per object; this walks it once for the lot, then carries out
// exactly the steps Bullet would have, object by object and pair by pair, so
// the world is left as one-by-one removal would leave it (the same order of
// pairs, contact manifolds, bodies and tree leaves, so the same simulation).
#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <vector>

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine::detail {

// Bullet's hashed pair cache whose per-proxy walks can be switched off while
// removeBodies() has already done their work.
class BulkPairCache final : public btHashedOverlappingPairCache {
public:
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setProxyWalks(bool on) { proxyWalks_ = on; }

private:
    bool proxyWalks_ = true;
};

// Removes `bodies` from `world`, in order, as removeRigidBody() one by one
// would. The world's broadphase must use `pairs` as its pair cache.
void removeBodies(btDiscreteDynamicsWorld& world, BulkPairCache& pairs, const std::vector<btRigidBody*>& bodies);

}  // namespace engine::detail
