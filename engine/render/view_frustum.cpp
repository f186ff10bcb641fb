/*
 * Turns a view-projection matrix into six inward-facing planes and tests balls against them, so a
 * mesh can be judged by its bounding radius alone. The constructor fills the planes and the test
 * only reads them; mesh radii are measured from the vertices on first use and then kept.
 */
#include "engine/render/view_frustum.h"
#include <algorithm>
#include <cmath>
#include "engine/render/mesh_data.h"

namespace engine {

ViewFrustum::ViewFrustum(const Mat4& viewProjection) {
    const Mat4& m = viewProjection;
    // A point is in clip space when -w <= x, y, z <= w: each bound is the
    // fourth row plus or minus another.
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            float sign = side == 0 ? 1.0f : -1.0f;
            Vec4 p{m.at(3, 0) + sign * m.at(axis, 0), m.at(3, 1) + sign * m.at(axis, 1),
                   m.at(3, 2) + sign * m.at(axis, 2), m.at(3, 3) + sign * m.at(axis, 3)};
            float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            // With a normal of length 1, a plane's value at a point is a distance in world units,
            // comparable with a radius.
            if (length > 0) p = {p.x / length, p.y / length, p.z / length, p.w / length};
            planes_[static_cast<size_t>(axis) * 2 + static_cast<size_t>(side)] = p;
        }
}

bool ViewFrustum::mayShow(Vec3 c, float radius) const {
    return std::all_of(planes_.begin(), planes_.end(),
                       [&](const Vec4& p) { return p.x * c.x + p.y * c.y + p.z * c.z + p.w >= -radius; });
}

float meshBoundingRadius(MeshShape shape) {
    static const auto radii = [] {
        // Quad must stay the last shape: at() throws for one declared after it.
        std::array<float, static_cast<size_t>(MeshShape::Quad) + 1> r{};
        for (size_t i = 0; i < r.size(); ++i)
            for (const MeshVertex& v : buildMesh(static_cast<MeshShape>(i)).vertices)
                r[i] = std::max(r[i], v.position.length());
        return r;
    }();
    return radii.at(static_cast<size_t>(shape));
}

}  // namespace engine
