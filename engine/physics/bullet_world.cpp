#include "engine/physics/bullet_world.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include "engine/core/component_cast.h"
#include "engine/core/component_guard.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_shapes.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {

namespace {

// Rays longer than this (an unbounded ray, say) are cut to it: Bullet needs
// a finite end point.
constexpr float LONGEST_RAY = 1e5f;

template <class T>
void eraseSlot(std::vector<std::unique_ptr<T>>& list, size_t slot) {
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

// Destruction is deferred to the end of the frame; an object already doomed
// reports no more contacts.
bool doomed(const Collider& collider) {
    if (collider.isDestroyRequested()) return true;
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (t->gameObject().isDestroyRequested()) return true;
    return false;
}

bool frozen(const Rigidbody& body) { return body.constraints == RigidbodyConstraints::FreezeAll; }

// Pairs the proxy with every proxy its bounds overlap, as far as the filter
// allows; pairs already made stay as they are.
class NewPairs final : public btBroadphaseAabbCallback {
public:
    NewPairs(btBroadphaseProxy& proxy, btOverlappingPairCache& pairs) : proxy_(proxy), pairs_(pairs) {}
    bool process(const btBroadphaseProxy* other) override {
        if (other != &proxy_) pairs_.addOverlappingPair(&proxy_, const_cast<btBroadphaseProxy*>(other));
        return true;
    }

private:
    btBroadphaseProxy& proxy_;
    btOverlappingPairCache& pairs_;
};

bool validLayer(int layer) { return layer >= 0 && layer < LayerPairFilter::LAYER_COUNT; }

int checkedLayer(const Collider& collider) {
    if (validLayer(collider.layer)) return collider.layer;
    Log::error("Collider on '" + collider.gameObject().name() + "': layer must be 0 to " +
               std::to_string(LayerPairFilter::LAYER_COUNT - 1) + ", got " + std::to_string(collider.layer) +
               "; using 0");
    return 0;
}

float checkedMass(const Rigidbody& body) {
    if (std::isfinite(body.mass) && body.mass > 0) return body.mass;
    Log::error("Rigidbody on '" + body.gameObject().name() + "': mass must be a number > 0, got " +
               std::to_string(body.mass) + "; using 1");
    return 1;
}

}  // namespace

BulletWorld::BulletWorld()
    : dispatcher_(&configuration_, pairFilter_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(toBullet(PhysicsWorld::gravity()));
    // Only bodies Bullet moves, or that we moved, need fresh bounds each step.
    world_.setForceUpdateAllAabbs(false);
    pairCache_.setOverlapFilterCallback(&pairFilter_);
    // A moving object's bounds in the tree reach half its size ahead, so a
    // walking figure's balls are re-placed in the tree (and paired again)
    // every few steps instead of nearly every step. Ray hits do not follow
    // the tree's shape, so this changes nothing the game sees.
    broadphase_.m_prediction = 1;
}

BulletWorld::~BulletWorld() {
    for (auto& record : colliders_) retire(*record);
    flushLeaving();
}

ColliderRecord* BulletWorld::recordOf(const Collider& collider) const { return collider.worldEntry_.in(serial_); }

RigidbodyRecord* BulletWorld::recordOf(const Rigidbody& rigidbody) const { return rigidbody.worldEntry_.in(serial_); }

void BulletWorld::add(Collider& collider) {
    if (recordOf(collider)) return;
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->transform = &collider.transform();
    record->slot = colliders_.size();
    for (const auto& component : collider.gameObject().components()) {
        auto* rigidbody = componentAs<Rigidbody>(component.get());
        RigidbodyRecord* body = rigidbody ? recordOf(*rigidbody) : nullptr;
        if (!body) continue;
        record->body = body;
        body->colliders.push_back(record.get());
        break;
    }
    collider.worldEntry_ = {serial_, record.get()};
    colliders_.push_back(std::move(record));
    pendingBuilds_ = true;
}

void BulletWorld::remove(Collider& collider) {
    ColliderRecord* record = recordOf(collider);
    if (!record) return;
    retire(*record);
    if (RigidbodyRecord* body = record->body) {
        auto& list = body->colliders;
        bool carried = list.front() == record;
        list.erase(std::find(list.begin(), list.end(), record));
        if (carried && !list.empty()) markStale(*list.front());
    }
    collider.worldEntry_ = {};
    eraseSlot(colliders_, record->slot);
}

void BulletWorld::rebuild(const Collider& collider) {
    if (ColliderRecord* record = recordOf(collider)) markStale(*record);
}

void BulletWorld::setLayersCollide(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) {
        Log::error("PhysicsWorld.setLayersCollide(): layers must be 0 to " +
                   std::to_string(LayerPairFilter::LAYER_COUNT - 1) + ", got " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    if (pairFilter_.collide(a, b) == collide) return;
    pairFilter_.set(a, b, collide);
    // Pairs already made follow the old table: every collider is paired afresh.
    for (auto& record : colliders_) markStale(*record);
}

bool BulletWorld::layersCollide(int a, int b) const {
    return validLayer(a) && validLayer(b) && pairFilter_.collide(a, b);
}

void BulletWorld::add(Rigidbody& rigidbody) {
    if (recordOf(rigidbody)) return;
    auto record = std::make_unique<RigidbodyRecord>();
    record->rigidbody = &rigidbody;
    record->seenSettings = rigidbody.settingsVersion();
    record->slot = bodies_.size();
    for (const auto& component : rigidbody.gameObject().components()) {
        auto* collider = componentAs<Collider>(component.get());
        if (!collider) continue;
        ColliderRecord* colliderRecord = recordOf(*collider);
        if (!colliderRecord || colliderRecord->body) continue;
        colliderRecord->body = record.get();
        markStale(*colliderRecord);
        record->colliders.push_back(colliderRecord);
    }
    rigidbody.worldEntry_ = {serial_, record.get()};
    bodies_.push_back(std::move(record));
    // Requests made while the body was out of the world still count.
    changed(rigidbody);
}

void BulletWorld::changed(Rigidbody& rigidbody) {
    RigidbodyRecord* record = recordOf(rigidbody);
    if (!record || record->queued) return;
    record->queued = true;
    changedBodies_.push_back(record);
}

void BulletWorld::remove(Rigidbody& rigidbody) {
    RigidbodyRecord* record = recordOf(rigidbody);
    if (!record) return;
    for (ColliderRecord* collider : record->colliders) {
        collider->body = nullptr;
        markStale(*collider);
    }
    if (record->queued) changedBodies_.erase(std::find(changedBodies_.begin(), changedBodies_.end(), record));
    rigidbody.worldEntry_ = {};
    eraseSlot(bodies_, record->slot);
}

// A body frozen in place is moved only by us, like a kinematic one: left
// dynamic, Bullet would integrate it and solve for it at every step for
// nothing (a crowd of figures is thousands of frozen balls).
BodyKind BulletWorld::kindOf(const ColliderRecord& record) const {
    if (!record.body) return BodyKind::Static;
    const Rigidbody& body = *record.body->rigidbody;
    if (body.isKinematic || frozen(body) || record.body->colliders.front() != &record) return BodyKind::Kinematic;
    return BodyKind::Dynamic;
}

void BulletWorld::retire(ColliderRecord& record) {
    if (!record.object) return;
    if (record.kind == BodyKind::Dynamic) dynamic_.erase(std::find(dynamic_.begin(), dynamic_.end(), &record));
    // Its collider may be gone before the flush.
    record.object->setUserPointer(nullptr);
    leavingBodies_.push_back(record.object.get());
    leaving_.push_back({std::move(record.shape), std::move(record.object)});
}

void BulletWorld::flushLeaving() {
    if (leaving_.empty()) return;
    removeBodies(world_, pairCache_, leavingBodies_);
    leavingBodies_.clear();
    leaving_.clear();
}

void BulletWorld::teardown(ColliderRecord& record) {
    retire(record);
    flushLeaving();
}

void BulletWorld::build(ColliderRecord& record) {
    teardown(record);
    record.stale = false;
    const Collider& collider = *record.collider;
    const Transform& transform = *record.transform;
    record.trigger = collider.isTrigger;
    record.layer = collider.layer;
    record.seenScale = transform.lossyScale();
    record.seenWorldVersion = transform.worldVersion();
    record.shape = makeShape(collider, record.seenScale);
    if (!record.shape) return;
    record.kind = kindOf(record);
    if (record.body && frozen(*record.body->rigidbody)) record.body->rigidbody->storeVelocity(Vec3::zero());
    record.localCenter = scale(collider.center, record.seenScale);

    float mass = record.kind == BodyKind::Dynamic ? checkedMass(*record.body->rigidbody) : 0;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) record.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, record.shape.get(), inertia);
    Quat rotation = transform.rotation();
    info.m_startWorldTransform =
        btTransform(toBullet(rotation), toBullet(transform.position() + rotation * record.localCenter));
    record.object = std::make_unique<btRigidBody>(info);
    btRigidBody& object = *record.object;

    int flags = object.getCollisionFlags();
    if (record.kind == BodyKind::Kinematic)
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (record.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    object.setUserPointer(record.collider);
    object.setUserIndex(nextStep());
    if (record.kind == BodyKind::Dynamic) setUpDynamic(record);

    int group = kindGroup(record);
    world_.addRigidBody(&object, broadphaseGroup(group, checkedLayer(collider)), collisionMask(group));
}

int BulletWorld::kindGroup(const ColliderRecord& record) const {
    return record.trigger ? TriggerGroup : record.kind == BodyKind::Dynamic ? DynamicGroup : FixedGroup;
}

// In place, not rebuilt: the pairs both layers allow go on (an overlap under
// way is not reported again), those the table now forbids go quiet until
// their bounds part, and the new ones are looked for at once.
void BulletWorld::changeLayer(ColliderRecord& record) {
    record.layer = record.collider->layer;
    if (!record.object) return;
    btBroadphaseProxy* proxy = record.object->getBroadphaseHandle();
    proxy->m_collisionFilterGroup = broadphaseGroup(kindGroup(record), checkedLayer(*record.collider));
    NewPairs search(*proxy, pairCache_);
    broadphase_.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, search);
}

void BulletWorld::setUpDynamic(ColliderRecord& record) {
    btRigidBody& object = *record.object;
    const Rigidbody& body = *record.body->rigidbody;
    if (body.constraints != RigidbodyConstraints::None) object.setAngularFactor(0);
    if (!body.useGravity) {
        object.setFlags(object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        object.setGravity(btVector3(0, 0, 0));
    }
    object.setLinearVelocity(toBullet(body.velocity()));
    record.lastWrittenPose = object.getWorldTransform();
    dynamic_.push_back(&record);
}

void BulletWorld::placeAtTransform(ColliderRecord& record) {
    const Transform& transform = *record.transform;
    Quat rotation = transform.rotation();
    btTransform pose(toBullet(rotation), toBullet(transform.position() + rotation * record.localCenter));
    btRigidBody& object = *record.object;
    object.setWorldTransform(pose);
    if (record.kind != BodyKind::Static) object.activate(true);
    if (record.kind == BodyKind::Dynamic) {
        // A teleport: no sweep from the old pose.
        object.setInterpolationWorldTransform(pose);
        record.lastWrittenPose = pose;
    }
    world_.updateSingleAabb(&object);
    object.setUserIndex(nextStep());
}

void BulletWorld::applyBodyChanges() {
    for (RigidbodyRecord* body : changedBodies_) {
        Rigidbody& rigidbody = *body->rigidbody;
        if (const auto& move = rigidbody.pendingMove()) {
            rigidbody.transform().setPosition(*move);
            rigidbody.clearPendingMove();
        }
        unsigned settings = rigidbody.settingsVersion();
        if (settings == body->seenSettings) continue;
        body->seenSettings = settings;
        for (ColliderRecord* collider : body->colliders) markStale(*collider);
    }
}

void BulletWorld::syncWithScene() {
    for (auto& entry : colliders_) {
        ColliderRecord& record = *entry;
        const Collider& collider = *record.collider;
        if (collider.isTrigger != record.trigger) markStale(record);
        if (collider.layer != record.layer && !record.stale) changeLayer(record);
        if (!followTransform(record) && record.kind == BodyKind::Kinematic && record.object &&
            record.object->isActive() && record.object->getUserIndex() < step_) {
            // At rest for a whole step (so Bullet has seen its velocity drop
            // to zero): sleeping, it costs no bounds update and no narrowphase.
            record.object->setActivationState(ISLAND_SLEEPING);
        }
    }
    posesSynced();
}

void BulletWorld::syncPoses() {
    // Nothing to build and nothing moved: queries in a row walk the list once.
    if (!pendingBuilds_ && Transform::anyWorldVersion() == posesSyncedAt_) return;
    for (auto& entry : colliders_) followTransform(*entry);
    posesSynced();
}

void BulletWorld::posesSynced() {
    pendingBuilds_ = false;
    posesSyncedAt_ = Transform::anyWorldVersion();
}

void BulletWorld::markStale(ColliderRecord& record) {
    record.stale = true;
    pendingBuilds_ = true;
}

bool BulletWorld::followTransform(ColliderRecord& record) {
    if (record.stale) {
        build(record);
        return true;
    }
    uint32_t version = record.transform->worldVersion();
    if (!record.object || version == record.seenWorldVersion) return false;
    if (record.transform->lossyScale() != record.seenScale) {
        build(record);
        return true;
    }
    record.seenWorldVersion = version;
    placeAtTransform(record);
    return true;
}

void BulletWorld::applyVelocities() {
    for (RigidbodyRecord* body : changedBodies_) body->queued = false;
    for (RigidbodyRecord* body : changedBodies_) {
        Rigidbody& rigidbody = *body->rigidbody;
        if (!rigidbody.velocityDirty()) continue;
        rigidbody.clearVelocityDirty();
        if (frozen(rigidbody)) {
            rigidbody.storeVelocity(Vec3::zero());
            continue;
        }
        ColliderRecord* carrier = body->colliders.empty() ? nullptr : body->colliders.front();
        if (!carrier || !carrier->object || carrier->kind != BodyKind::Dynamic) continue;
        carrier->object->setLinearVelocity(toBullet(rigidbody.velocity()));
        carrier->object->activate(true);
    }
    changedBodies_.clear();
}

void BulletWorld::writeBackDynamic() {
    for (ColliderRecord* record : dynamic_) {
        const btRigidBody& object = *record->object;
        Rigidbody& rigidbody = *record->body->rigidbody;
        rigidbody.storeVelocity(fromBullet(object.getLinearVelocity()));
        const btTransform& pose = object.getWorldTransform();
        if (pose == record->lastWrittenPose) continue;
        record->lastWrittenPose = pose;
        Quat rotation = fromBullet(pose.getRotation());
        Transform& transform = *record->transform;
        transform.setRotation(rotation);
        transform.setPosition(fromBullet(pose.getOrigin()) - rotation * record->localCenter);
        record->seenWorldVersion = transform.worldVersion();
    }
}

void BulletWorld::step(float dt) {
    flushLeaving();
    applyBodyChanges();
    syncWithScene();
    applyVelocities();
    ++step_;
    dispatcher_.beginStep(step_);
    for (ColliderRecord* record : dynamic_)
        if (record->object->isActive()) record->object->setUserIndex(step_);
    world_.stepSimulation(dt, 0);
    writeBackDynamic();
    deliverTriggerContacts();
}

bool BulletWorld::takesPart(const Collider* collider) const {
    if (!collider) return false;
    const ColliderRecord* record = recordOf(*collider);
    return record && record->object && !doomed(*collider);
}

// Nearest pair first (the deepest overlap was most likely met first), ties
// by the colliders' places in the list, so that the order never hangs on the
// pair cache's history: what the pairing table keeps out of the cache
// changes nothing for the pairs it lets in.
void BulletWorld::orderContacts() {
    std::vector<KeyedContact>& keyed = ordering_;
    keyed.clear();
    for (TriggerContact& contact : delivering_) {
        const Collider* first = contact.first.get();
        const Collider* second = contact.second.get();
        const ColliderRecord* a = first ? recordOf(*first) : nullptr;
        const ColliderRecord* b = second ? recordOf(*second) : nullptr;
        KeyedContact k{BT_LARGE_FLOAT, 0, 0, keyed.size(), contact};
        if (a && b && a->object && b->object) {
            k.distance2 =
                (a->object->getWorldTransform().getOrigin() - b->object->getWorldTransform().getOrigin()).length2();
            k.low = std::min(a->slot, b->slot);
            k.high = std::max(a->slot, b->slot);
        }
        keyed.push_back(k);
    }
    // The place in the step's list breaks the remaining ties, so the sort
    // needs no buffer of its own.
    std::sort(keyed.begin(), keyed.end(), [](const KeyedContact& x, const KeyedContact& y) {
        return std::tie(x.distance2, x.low, x.high, x.place) < std::tie(y.distance2, y.low, y.high, y.place);
    });
    for (size_t i = 0; i < keyed.size(); ++i) delivering_[i] = keyed[i].contact;
}

void BulletWorld::deliverTriggerContacts() {
    dispatcher_.takeContacts(delivering_);
    if (delivering_.size() > 1) orderContacts();
    for (const TriggerContact& contact : delivering_) {
        tellListeners(contact.first, contact.second);
        tellListeners(contact.second, contact.first);
    }
}

void BulletWorld::tellListeners(const Ref<Collider>& self, const Ref<Collider>& other) {
    if (!takesPart(self.get()) || !takesPart(other.get())) return;
    listeners_.clear();
    for (const auto& component : self->gameObject().components())
        if (componentAs<TriggerListener>(component.get())) listeners_.emplace_back(component.get());
    for (const Ref<Component>& listener : listeners_) {
        Component* component = listener.get();
        if (!component || !component->isActiveAndEnabled()) continue;
        // An earlier listener may have ended the contact.
        if (!takesPart(self.get()) || !takesPart(other.get())) return;
        component->guardedCall(ComponentCall::OnTriggerEnter,
                               [&] { dynamic_cast<TriggerListener*>(component)->onTriggerEnter(*other); });
    }
}

std::vector<RaycastHit> BulletWorld::raycastAll(const Ray& ray, float maxDistance) {
    Vec3 direction = ray.direction.normalized();
    if (direction == Vec3::zero()) {
        Log::error("Physics.raycastAll(): the ray direction must not be zero");
        return {};
    }
    if (std::isnan(maxDistance) || maxDistance < 0) {
        Log::error("Physics.raycastAll(): maxDistance must be >= 0, got " + std::to_string(maxDistance));
        return {};
    }
    float length = std::min(maxDistance, LONGEST_RAY);
    if (length == 0) return {};
    flushLeaving();
    syncPoses();

    btVector3 from = toBullet(ray.origin), to = toBullet(ray.origin + direction * length);
    rayContacts_.clear();
    castSegment(broadphase_, from, to, rayContacts_, rayStack_);

    rayOrder_.clear();
    for (size_t i = 0; i < rayContacts_.size(); ++i) {
        const auto* collider = static_cast<const Collider*>(rayContacts_[i].object->getUserPointer());
        rayOrder_.push_back({rayContacts_[i].fraction, recordOf(*collider)->slot, i});
    }
    // Nearest first; two colliders met at one distance go in their order in
    // the list, so the order never hangs on the shape of Bullet's tree.
    std::sort(rayOrder_.begin(), rayOrder_.end(), [](const RayOrder& a, const RayOrder& b) {
        return std::tie(a.fraction, a.slot) < std::tie(b.fraction, b.slot);
    });
    std::vector<RaycastHit> hits;
    hits.reserve(rayOrder_.size());
    for (const RayOrder& o : rayOrder_) {
        const RayContact& c = rayContacts_[o.contact];
        RaycastHit hit;
        hit.collider = static_cast<Collider*>(c.object->getUserPointer());
        btVector3 point;
        point.setInterpolate3(from, to, c.fraction);
        hit.point = fromBullet(point);
        hit.normal = fromBullet(c.normal);
        hit.distance = c.fraction * length;
        hits.push_back(hit);
    }
    return hits;
}

}  // namespace engine::detail
