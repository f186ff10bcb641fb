/*
 * Builds the trail's vertices in left-right pairs, the layout SpriteBatcher::addStrip expects.
 */
#include "engine/render/trail_ribbon.h"
#include "engine/math/mathf.h"

namespace engine {

std::vector<SpriteVertex> buildTrailRibbon(const TrailRenderer& trail, float now, Vec3 cameraPosition) {
    const auto& points = trail.points();
    std::vector<SpriteVertex> out;
    if (points.size() < 2 || trail.time <= 0) return out;
    out.reserve(points.size() * 2);
    for (size_t i = 0; i < points.size(); ++i) {
        Vec3 p = points[i].position;
        // Direction comes from both neighbours; the first and last points use themselves in place
        // of the missing one.
        Vec3 along = points[i + 1 < points.size() ? i + 1 : i].position - points[i > 0 ? i - 1 : i].position;
        Vec3 side = cross(along, cameraPosition - p).normalized();
        // With a trail time of 2, a point 0.5 old has life 0.75, which scales both width and
        // alpha.
        float life = mathf::clamp01(1 - (now - points[i].time) / trail.time);
        Vec3 half = side * (trail.width * 0.5f * life);
        Color c = trail.color;
        c.a *= life;
        // At least two points are certain here, so the divisor is never zero.
        float v = static_cast<float>(i) / static_cast<float>(points.size() - 1);
        out.push_back({p - half, {0, v}, c});
        out.push_back({p + half, {1, v}, c});
    }
    return out;
}

}  // namespace engine
