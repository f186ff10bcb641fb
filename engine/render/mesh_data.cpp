#include "engine/render/mesh_data.h"
#include <cmath>
#include "engine/math/mathf.h"

namespace engine {

namespace {

// Emits the triangle a, b, c, turned so it winds clockwise seen from the
// side its vertex normals point to.
void addTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh.vertices;
    Vec3 facing = cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (dot(facing, v[a].normal + v[b].normal + v[c].normal) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void addQuad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    addTriangle(mesh, a, b, c);
    addTriangle(mesh, a, c, d);
}

// A row of segments + 1 vertices around the y axis (the seam repeated for
// the texture), at height y, radius r, with normals tilted by `latitude`.
uint32_t addRing(MeshData& mesh, int segments, float y, float r, float latitude, float v) {
    auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float u = static_cast<float>(s) / static_cast<float>(segments);
        float phi = u * 2 * mathf::PI;
        Vec3 around{std::sin(phi), 0, std::cos(phi)};
        Vec3 normal = around * std::cos(latitude) + Vec3{0, std::sin(latitude), 0};
        mesh.vertices.push_back({{around.x * r, y, around.z * r}, normal, {u, v}});
    }
    return first;
}

// Joins two rings with quads; a ring of radius zero (a pole) gets triangles.
void joinRings(MeshData& mesh, int segments, uint32_t lower, uint32_t upper, bool lowerIsPole, bool upperIsPole) {
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        uint32_t a = lower + s, b = lower + s + 1, c = upper + s + 1, d = upper + s;
        if (lowerIsPole)
            addTriangle(mesh, a, c, d);
        else if (upperIsPole)
            addTriangle(mesh, a, b, c);
        else
            addQuad(mesh, a, b, c, d);
    }
}

// Rings from the south pole to the north pole; `stretch` opens the sphere at
// the equator into a capsule of that straight length.
MeshData roundShape(float stretch, int segments, int ringCount) {
    MeshData mesh;
    float halfStretch = stretch * 0.5f, height = 1 + stretch;
    std::vector<uint32_t> rings;
    auto ring = [&](int i, float offset) {
        float latitude = (static_cast<float>(i) / static_cast<float>(ringCount) - 0.5f) * mathf::PI;
        float y = 0.5f * std::sin(latitude) + offset;
        rings.push_back(addRing(mesh, segments, y, 0.5f * std::cos(latitude), latitude, (y + height * 0.5f) / height));
    };
    for (int i = 0; i <= ringCount / 2; ++i) ring(i, -halfStretch);
    if (stretch > 0) ring(ringCount / 2, halfStretch);
    for (int i = ringCount / 2 + 1; i <= ringCount; ++i) ring(i, halfStretch);
    for (size_t k = 0; k + 1 < rings.size(); ++k)
        joinRings(mesh, segments, rings[k], rings[k + 1], k == 0, k + 2 == rings.size());
    return mesh;
}

// A flat disc at height y facing up or down.
void addCap(MeshData& mesh, float y, float facing) {
    auto centre = static_cast<uint32_t>(mesh.vertices.size());
    Vec3 normal{0, facing, 0};
    mesh.vertices.push_back({{0, y, 0}, normal, {0.5f, 0.5f}});
    for (int s = 0; s <= MESH_SEGMENTS; ++s) {
        float phi = static_cast<float>(s) / MESH_SEGMENTS * 2 * mathf::PI;
        float x = std::sin(phi), z = std::cos(phi);
        mesh.vertices.push_back({{x * 0.5f, y, z * 0.5f}, normal, {0.5f + x * 0.5f, 0.5f + z * 0.5f}});
    }
    for (uint32_t s = 0; s < MESH_SEGMENTS; ++s) addTriangle(mesh, centre, centre + 1 + s, centre + 2 + s);
}

MeshData cylinder() {
    MeshData mesh;
    uint32_t bottom = addRing(mesh, MESH_SEGMENTS, -1, 0.5f, 0, 0);
    uint32_t top = addRing(mesh, MESH_SEGMENTS, 1, 0.5f, 0, 1);
    joinRings(mesh, MESH_SEGMENTS, bottom, top, false, false);
    addCap(mesh, -1, -1);
    addCap(mesh, 1, 1);
    return mesh;
}

// A flat rectangle: centre, two half-extent axes and the normal.
void addFace(MeshData& mesh, Vec3 centre, Vec3 right, Vec3 up, Vec3 normal) {
    auto first = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({centre - right - up, normal, {0, 0}});
    mesh.vertices.push_back({centre + right - up, normal, {1, 0}});
    mesh.vertices.push_back({centre + right + up, normal, {1, 1}});
    mesh.vertices.push_back({centre - right + up, normal, {0, 1}});
    addQuad(mesh, first, first + 1, first + 2, first + 3);
}

MeshData box() {
    MeshData mesh;
    const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    for (int a = 0; a < 3; ++a) {
        Vec3 n = axes[a], u = axes[(a + 1) % 3] * 0.5f, w = axes[(a + 2) % 3] * 0.5f;
        addFace(mesh, n * 0.5f, u, w, n);
        addFace(mesh, n * -0.5f, w, u, -n);
    }
    return mesh;
}

MeshData single(Vec3 right, Vec3 up, Vec3 normal) {
    MeshData mesh;
    addFace(mesh, Vec3::zero(), right, up, normal);
    return mesh;
}

}  // namespace

MeshData buildMesh(MeshShape shape) {
    switch (shape) {
        case MeshShape::Sphere: return roundShape(0, MESH_SEGMENTS, MESH_RINGS);
        case MeshShape::Capsule: return roundShape(1, MESH_SEGMENTS, MESH_RINGS);
        case MeshShape::Cylinder: return cylinder();
        case MeshShape::Box: return box();
        case MeshShape::Plane: return single({5, 0, 0}, {0, 0, 5}, Vec3::up());
        case MeshShape::Quad: return single({0.5f, 0, 0}, {0, 0.5f, 0}, -Vec3::forward());
    }
    return {};
}

MeshData buildSmallSphere() { return roundShape(0, SMALL_SPHERE_SEGMENTS, SMALL_SPHERE_RINGS); }

}  // namespace engine
