#include "engine/physics/bulk_removal.h"
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <set>
#include <unordered_map>

namespace engine::detail {

void BulkPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (proxyWalks_) btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
}

void BulkPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (proxyWalks_) btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
}

namespace {

// Where the pairs of the leaving proxies sit in the cache's array, kept up
// to date while removals move the last pair into each gap.
class LeavingPairs {
public:
    // Only leaving proxies that have pairs get an entry: most leave alone.
    LeavingPairs(btOverlappingPairCache& cache, const std::vector<btRigidBody*>& bodies) : cache_(cache) {
        std::vector<btBroadphaseProxy*> leaving;
        leaving.reserve(bodies.size());
        for (btRigidBody* body : bodies)
            if (btBroadphaseProxy* proxy = body->getBroadphaseHandle()) leaving.push_back(proxy);
        std::sort(leaving.begin(), leaving.end());
        const btBroadphasePairArray& array = cache_.getOverlappingPairArray();
        for (int i = 0; i < array.size(); ++i)
            for (btBroadphaseProxy* proxy : {array[i].m_pProxy0, array[i].m_pProxy1})
                if (std::binary_search(leaving.begin(), leaving.end(), proxy)) places_[proxy].insert(i);
    }

    // Bullet's cleanProxyFromPairs: the pairs' algorithms go, in array order.
    void clean(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
        auto found = places_.find(proxy);
        if (found == places_.end()) return;
        btBroadphasePairArray& array = cache_.getOverlappingPairArray();
        for (int i : found->second) cache_.cleanOverlappingPair(array[i], dispatcher);
    }

    // Bullet's removeOverlappingPairsContainingProxy: a scan in array order
    // in which each removal moves the last pair into the gap, looked at next.
    void remove(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
        auto found = places_.find(proxy);
        if (found == places_.end()) return;
        std::set<int>& own = found->second;
        btBroadphasePairArray& array = cache_.getOverlappingPairArray();
        while (!own.empty()) {
            int i = *own.begin();
            int last = array.size() - 1;
            btBroadphasePair removed = array[i];
            note(removed, i, false);
            if (last != i) note(array[last], last, false);
            cache_.removeOverlappingPair(removed.m_pProxy0, removed.m_pProxy1, dispatcher);
            if (last != i) note(array[i], i, true);
        }
        places_.erase(proxy);
    }

private:
    void note(const btBroadphasePair& pair, int index, bool present) {
        for (btBroadphaseProxy* proxy : {pair.m_pProxy0, pair.m_pProxy1}) {
            auto found = places_.find(proxy);
            if (found == places_.end()) continue;
            if (present)
                found->second.insert(index);
            else
                found->second.erase(index);
        }
    }

    btOverlappingPairCache& cache_;
    std::unordered_map<btBroadphaseProxy*, std::set<int>> places_;
};

// Bullet's list of moving bodies loses each leaving one as its remove()
// would (the last body moves into the gap), without a search per body.
class LeavingMovers {
public:
    LeavingMovers(btAlignedObjectArray<btRigidBody*>& movers, const std::vector<btRigidBody*>& bodies)
        : movers_(movers) {
        for (btRigidBody* body : bodies) places_[body] = -1;
        for (int i = 0; i < movers_.size(); ++i)
            if (auto found = places_.find(movers_[i]); found != places_.end()) found->second = i;
    }

    void remove(btRigidBody* body) {
        auto found = places_.find(body);
        if (found == places_.end()) return;
        int i = found->second, last = movers_.size() - 1;
        places_.erase(found);
        if (i < 0) return;
        movers_.swap(i, last);
        movers_.pop_back();
        if (i == last) return;
        if (auto moved = places_.find(movers_[i]); moved != places_.end()) moved->second = i;
    }

private:
    btAlignedObjectArray<btRigidBody*>& movers_;
    std::unordered_map<btRigidBody*, int> places_;
};

// Switches the cache's own per-proxy walks off for as long as it lives.
class WalksOff {
public:
    explicit WalksOff(BulkPairCache& pairs) : pairs_(pairs) { pairs_.setProxyWalks(false); }
    ~WalksOff() { pairs_.setProxyWalks(true); }
    WalksOff(const WalksOff&) = delete;
    WalksOff& operator=(const WalksOff&) = delete;

private:
    BulkPairCache& pairs_;
};

}  // namespace

void removeBodies(btDiscreteDynamicsWorld& world, BulkPairCache& pairs, const std::vector<btRigidBody*>& bodies) {
    if (bodies.empty()) return;
    LeavingPairs leavingPairs(pairs, bodies);
    LeavingMovers leavingMovers(world.getNonStaticRigidBodies(), bodies);
    btDispatcher* dispatcher = world.getDispatcher();
    btBroadphaseInterface* broadphase = world.getBroadphase();
    WalksOff walksOff(pairs);
    for (btRigidBody* body : bodies) {
        // removeRigidBody(): the moving list, then removeCollisionObject().
        leavingMovers.remove(body);
        if (btBroadphaseProxy* proxy = body->getBroadphaseHandle()) {
            leavingPairs.clean(proxy, dispatcher);
            leavingPairs.remove(proxy, dispatcher);
            broadphase->destroyProxy(proxy, dispatcher);
            body->setBroadphaseHandle(nullptr);
        }
        world.btCollisionWorld::removeCollisionObject(body);
    }
}

}  // namespace engine::detail
