// The Bullet side of the physics world: one collision object per collider
// (a btRigidBody, static, kinematic or dynamic) and the bookkeeping that keeps
// them in step with the scene. Only the physics module sees this header.
#pragma once
#include <btBulletDynamicsCommon.h>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>
#include "engine/physics/bulk_removal.h"
#include "engine/physics/inserting_world.h"
#include "engine/physics/physics.h"
#include "engine/physics/ray_query.h"
#include "engine/physics/trigger_pairs.h"

namespace engine {
class Collider;
class Component;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

enum class BodyKind { Static, Kinematic, Dynamic };

struct RigidbodyRecord;

struct ColliderRecord {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    RigidbodyRecord* body = nullptr;  // the Rigidbody on the same object, if any
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> object;  // none while the shape is invalid
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    int layer = 0;      // as the collider had it at the last build
    bool stale = true;  // built afresh at the next sync
    uint32_t seenWorldVersion = 0;
    Vec3 seenScale;
    Vec3 localCenter;  // the centre, scaled, in the object's rotated frame
    btTransform lastWrittenPose;
    size_t slot = 0;  // index in BulletWorld::colliders_
};

struct RigidbodyRecord {
    Rigidbody* rigidbody = nullptr;
    std::vector<ColliderRecord*> colliders;  // the first carries a dynamic body
    unsigned seenSettings = 0;
    bool queued = false;  // listed in BulletWorld::changedBodies_
    size_t slot = 0;
};

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void add(Collider& collider);
    void remove(Collider& collider);
    void rebuild(const Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    // A setter ran: settings, a move request or a velocity to apply.
    void changed(Rigidbody& body);

    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    void step(float dt);
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance);

private:
    // Moves, and marks bodies with new settings for a rebuild.
    void applyBodyChanges();
    // Before a step: shapes and poses.
    void syncWithScene();
    // Before a query: pending builds and moved transforms only.
    void syncPoses();
    void posesSynced();
    void markStale(ColliderRecord& record);
    // Builds or re-places the record if it is stale or its transform moved;
    // says whether it did.
    bool followTransform(ColliderRecord& record);
    void applyVelocities();
    void build(ColliderRecord& record);
    void setUpDynamic(ColliderRecord& record);
    // Takes the record's Bullet object out of play; it leaves Bullet's world
    // with the others at the next flushLeaving().
    void retire(ColliderRecord& record);
    void flushLeaving();
    void teardown(ColliderRecord& record);
    int kindGroup(const ColliderRecord& record) const;
    void changeLayer(ColliderRecord& record);
    void placeAtTransform(ColliderRecord& record);
    void writeBackDynamic();
    void orderContacts();
    void deliverTriggerContacts();
    void tellListeners(const Ref<Collider>& self, const Ref<Collider>& other);
    bool takesPart(const Collider* collider) const;
    BodyKind kindOf(const ColliderRecord& record) const;
    // This world's record of the component, if it holds it.
    ColliderRecord* recordOf(const Collider& collider) const;
    RigidbodyRecord* recordOf(const Rigidbody& rigidbody) const;
    int nextStep() const { return step_ + 1; }

    btDefaultCollisionConfiguration configuration_;
    LayerPairFilter pairFilter_;
    TriggerDispatcher dispatcher_;
    BulkPairCache pairCache_;
    btDbvtBroadphase broadphase_{&pairCache_};
    btSequentialImpulseConstraintSolver solver_;
    InsertingWorld world_;

    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<RigidbodyRecord>> bodies_;
    std::vector<ColliderRecord*> dynamic_;
    std::vector<RigidbodyRecord*> changedBodies_;
    // Whether a record waits for a build, and Transform::anyWorldVersion() at
    // the last sync: a query with neither changed needs no walk.
    bool pendingBuilds_ = false;
    uint64_t posesSyncedAt_ = 0;
    // Objects of colliders gone since the last flush, in the order they went:
    // colliders that go together leave Bullet's world in one pass.
    struct Leaving {
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btRigidBody> object;
    };
    std::vector<Leaving> leaving_;
    std::vector<btRigidBody*> leavingBodies_;

    std::vector<TriggerContact> delivering_;
    struct KeyedContact {
        btScalar distance2;
        size_t low, high;
        size_t place;  // in delivering_
        TriggerContact contact;
    };
    std::vector<KeyedContact> ordering_;  // kept from step to step with its room
    std::vector<Ref<Component>> listeners_;
    // A ray query's contacts and their order, kept from query to query.
    struct RayOrder {
        btScalar fraction;
        size_t slot;
        size_t contact;
    };
    std::vector<RayContact> rayContacts_;
    std::vector<RayOrder> rayOrder_;
    std::vector<const btDbvtNode*> rayStack_;
    int step_ = 0;
    static inline uint64_t lastSerial_ = 0;
    const uint64_t serial_ = ++lastSerial_;
};

}  // namespace engine::detail
