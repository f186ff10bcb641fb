// The six planes that bound what a view shows, in world space: meshes
// wholly outside them are left out of a frame before they are batched, so a
// rasteriser never transforms and clips their triangles.
#pragma once
#include <array>
#include "engine/math/vec.h"
#include "engine/render/matrix.h"
#include "engine/render/renderers.h"

namespace engine {

class ViewFrustum {
public:
    // From a view-projection matrix to OpenGL clip space.
    explicit ViewFrustum(const Mat4& viewProjection);
    // False only when the ball lies wholly outside one of the planes; a ball
    // across a corner outside two planes is still kept.
    bool mayShow(Vec3 centre, float radius) const;

private:
    std::array<Vec4, 6> planes_;  // (normal, offset), the normal pointing in
};

// The radius about its origin of a built-in mesh (before scaling).
float meshBoundingRadius(MeshShape shape);

}  // namespace engine
