// The built-in meshes, generated in code. Sizes follow the usual unit
// shapes: sphere of diameter 1; box 1 x 1 x 1; capsule and cylinder of
// diameter 1 and height 2 along y; plane 10 x 10 on the ground (facing +y);
// quad 1 x 1 in the x/y plane, facing -z (towards a camera looking along +z).
// Triangles wind clockwise seen from their front (left-handed world).
#pragma once
#include <cstdint>
#include <vector>
#include "engine/math/vec.h"
#include "engine/render/renderers.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

// Rings and segments of the round shapes: low enough for a software
// rasteriser to draw hundreds of balls a frame.
inline constexpr int MESH_SEGMENTS = 20;
inline constexpr int MESH_RINGS = 12;

// The sphere for balls small on screen, where the finer one's triangles
// would cover a few pixels each: its outline strays from the true circle by
// no more than the finer one's does on a ball three times as wide
// (SMALL_SPHERE_RADIUS in frame_builder.h).
inline constexpr int SMALL_SPHERE_SEGMENTS = 12;
inline constexpr int SMALL_SPHERE_RINGS = 8;

MeshData buildMesh(MeshShape shape);
MeshData buildSmallSphere();

}  // namespace engine
