// Position, rotation and scale of a game object, and its place in the
// hierarchy. World values are cached and recomputed when a parent moves.
#pragma once
#include <cstdint>
#include <vector>
#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

enum class Space { Self, World };

class Transform final : public Component {
public:
    const char* typeName() const override { return "Transform"; }
    unsigned frameCalls() const override { return 0; }
    std::unique_ptr<Component> cloneEmpty() const override;
    void copyFieldsFrom(const Component&, const RemapTable&) override {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    // Product of the local scales up the hierarchy.
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());
    void lookAt(const Transform& target, Vec3 worldUp = Vec3::up()) { lookAt(target.position(), worldUp); }
    // Turns by Euler angles (z, x, y order) about the own or the world axes.
    void rotate(Vec3 eulers, Space space = Space::Self);
    // Moves along the own or the world axes.
    void translate(Vec3 offset, Space space = Space::Self);

    Vec3 transformPoint(Vec3 p) const;
    Vec3 inverseTransformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise
    // the local pose.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const { return children_[static_cast<size_t>(i)]; }
    int siblingIndex() const;
    bool isChildOf(const Transform& ancestor) const;

    // Grows whenever the world pose of this transform changes.
    uint32_t worldVersion() const { return worldVersion_; }
    // Grows whenever the world pose of any transform changes.
    static uint64_t anyWorldVersion() { return anyWorldVersion_; }

private:
    friend class Scene;
    void markDirty();
    void refresh() const;

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Vec3 worldPosition_;
    mutable Quat worldRotation_;
    mutable Vec3 worldScale_{1, 1, 1};
    mutable bool dirty_ = true;
    uint32_t worldVersion_ = 0;
    static inline uint64_t anyWorldVersion_ = 0;
};

}  // namespace engine
