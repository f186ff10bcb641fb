/*
 * Keeps the local pose as the stored truth and derives the world pose from it on demand. Setters
 * write local values and mark the subtree dirty; world getters call refresh(), which updates the
 * ancestors first and then caches the result. World setters convert into the parent's space and go
 * through the local setters, so they invalidate the same way. Re-parenting keeps the child lists
 * and the scene's root list in step with parent_.
 */
#include "engine/core/transform.h"
#include <algorithm>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// A zero scale axis inverts to 0 instead of infinity, so results stay finite: 6 under scale 2
// becomes 3, under scale 0 it becomes 0.
float safeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }
Vec3 inverseScale(Vec3 v, Vec3 s) { return {v.x * safeInverse(s.x), v.y * safeInverse(s.y), v.z * safeInverse(s.z)}; }
}  // namespace

std::unique_ptr<Component> Transform::cloneEmpty() const { return std::make_unique<Transform>(); }

// Keeps the rule refresh() relies on: everything below a dirty transform is dirty, so a clean one
// has clean ancestors.
void Transform::markDirty() {
    ++worldVersion_;
    ++anyWorldVersion_;
    if (dirty_) {
        // Descendants of a dirty transform are already dirty; still tell them
        // the world pose moved again.
        for (Transform* c : children_) c->markDirty();
        return;
    }
    dirty_ = true;
    for (Transform* c : children_) c->markDirty();
}

void Transform::refresh() const {
    if (!dirty_) return;
    if (parent_) {
        // The parent's cached values are read directly below, so they must be current first.
        parent_->refresh();
        worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
        worldScale_ = scale(parent_->worldScale_, localScale_);
        // With the parent at x = 10, scale 2 and no rotation, local x = 2 lands at 10 + 2 * 2 =
        // 14; setPosition(14) runs this backwards and stores 2.
        worldPosition_ =
            parent_->worldPosition_ + parent_->worldRotation_ * scale(parent_->worldScale_, localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    dirty_ = false;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    markDirty();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

Vec3 Transform::position() const {
    refresh();
    return worldPosition_;
}

Quat Transform::rotation() const {
    refresh();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    refresh();
    return worldScale_;
}

void Transform::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void Transform::setRotation(Quat q) { setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q); }

Vec3 Transform::transformPoint(Vec3 p) const {
    refresh();
    return worldPosition_ + worldRotation_ * scale(worldScale_, p);
}

Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    refresh();
    return inverseScale(worldRotation_.inverse() * (p - worldPosition_), worldScale_);
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    // Within about 1e-6 units there is no usable direction, so the rotation is kept.
    if (dir.sqrLength() < 1e-12f) return;
    setRotation(Quat::lookRotation(dir, worldUp));
}

void Transform::rotate(Vec3 eulers, Space space) {
    // A turn multiplied on the right acts about the object's own axes, one on the left about the
    // world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * Quat::euler(eulers));
    else
        setRotation(Quat::euler(eulers) * rotation());
}

void Transform::translate(Vec3 offset, Space space) {
    // transformDirection() only rotates, so scale does not stretch a Self offset.
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

int Transform::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : gameObject().scene().roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, which thus counts as its own child; setParent() needs
    // that to refuse a transform as its own parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(*this)) {
        Log::error("Transform.setParent(): " + gameObject().name() + " cannot become a child of its own descendant");
        return;
    }
    if (gameObject().deleting_) {
        Log::error("Transform.setParent(): " + gameObject().name() + " is being destroyed");
        return;
    }
    if (parent && parent->gameObject().deleting_) {
        Log::error("Transform.setParent(): " + gameObject().name() + " cannot join " + parent->gameObject().name() +
                   ", which is being destroyed");
        return;
    }
    // Read before unlinking: a dirty transform read after the switch would be computed under the
    // new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    Scene& scene = gameObject().scene();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        scene.rootRemoved(*this);
    }
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        scene.rootAdded(*this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->inverseTransformPoint(wp) : wp;
        localRotation_ = parent_ ? (parent_->rotation().inverse() * wr).normalized() : wr;
        localScale_ = parent_ ? inverseScale(ws, parent_->lossyScale()) : ws;
    }
    // The reads above left the cache clean, so without this the pose under the old parent would
    // survive.
    markDirty();
    scene.hierarchyChanged();
    gameObject().refreshActive(true);
}

}  // namespace engine
