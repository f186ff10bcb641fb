// Components that put things on screen: mesh and sprite renderers, trails.
// They hold data only; the renderer back end draws them. Each keeps itself in
// EnabledComponents<T> while enabled, so the renderer need not walk the tree.
#pragma once
#include <string>
#include <vector>
#include "engine/core/component.h"
#include "engine/core/enabled_components.h"
#include "engine/math/vec.h"
#include "engine/render/assets.h"

namespace engine {

enum class MeshShape { Sphere, Box, Capsule, Cylinder, Plane, Quad };

class MeshRenderer : public Component, public EnabledListed<MeshRenderer> {
    ENGINE_COMPONENT(MeshRenderer)
public:
    MeshShape mesh = MeshShape::Sphere;
    std::vector<MaterialPtr> sharedMaterials;
    bool castShadows = true;

    template <class V>
    void fields(V& v) {
        v("mesh", mesh);
        v("materials", sharedMaterials);
    }

    MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
    void setSharedMaterial(MaterialPtr m);
    // This renderer's own copies of its materials, made on first use, so a
    // change touches only this renderer.
    const std::vector<MaterialPtr>& materials();

    void onEnable() override;
    void onDisable() override;

private:
    bool ownsMaterials_ = false;
};

class SpriteRenderer : public Component, public EnabledListed<SpriteRenderer> {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    SpritePtr sprite;
    Color color = Color::white();
    template <class V>
    void fields(V& v) {
        v("sprite", sprite);
        v("color", color);
    }
    // World units per sprite pixel.
    static constexpr float UNITS_PER_PIXEL = 0.01f;

    void onEnable() override;
    void onDisable() override;
};

// Leaves a fading ribbon behind a moving object while it emits.
class TrailRenderer : public Component, public EnabledListed<TrailRenderer> {
    ENGINE_COMPONENT(TrailRenderer)
public:
    bool emitting = false;
    float time = 0.25f;  // seconds a point stays
    float width = 0.5f;
    Color color = Color::white();
    template <class V>
    void fields(V& v) {
        v("emitting", emitting);
        v("time", time);
        v("width", width);
        v("color", color);
    }

    struct Point {
        Vec3 position;
        float time;
    };
    // Moves the trail on to `now`: adds `position` while emitting (once it
    // has moved from the newest point) and drops points older than `time`.
    void record(Vec3 position, float now);
    // Forgets every point (an object reused from a pool starts afresh).
    void clear() { points_.clear(); }
    const std::vector<Point>& points() const { return points_; }

    void onEnable() override;
    void onDisable() override;

private:
    std::vector<Point> points_;  // oldest first
};

}  // namespace engine
