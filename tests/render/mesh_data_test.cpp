/*
 * Checks the engine's built-in meshes: vertex and triangle counts, half size, unit normals,
 * winding and UV range. A table row holds the expected figures of one shape, meshOf() builds it,
 * and the parameterised tests run once per row. Two plain tests at the end check normal
 * directions, which depend on the kind of shape.
 */
#include "engine/render/mesh_data.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include "tests/support/case_name.h"

namespace engine {
namespace {

struct ShapeCase {
    MeshShape shape;
    const char* name;
    size_t vertices;
    size_t triangles;
    Vec3 extent;  // half size along x, y, z
    // Both spheres have MeshShape::Sphere, so the shape alone cannot choose the builder.
    bool smallSphere;
};

MeshData meshOf(const ShapeCase& c) { return c.smallSphere ? buildSmallSphere() : buildMesh(c.shape); }

constexpr size_t S = MESH_SEGMENTS, R = MESH_RINGS;
constexpr size_t SmallS = SMALL_SPHERE_SEGMENTS, SmallR = SMALL_SPHERE_RINGS;

// A sphere of R rings has R + 1 rows of S + 1 vertices, one more than its segments to close the
// seam. Its two pole rings give S triangles each, the other R - 2 give 2 * S. The capsule has one
// ring more.
const ShapeCase SHAPES[] = {
    {MeshShape::Sphere, "sphere", (R + 1) * (S + 1), S * 2 + (R - 2) * S * 2, {0.5f, 0.5f, 0.5f}, false},
    {MeshShape::Sphere,
     "small_sphere",
     (SmallR + 1) * (SmallS + 1),
     SmallS * 2 + (SmallR - 2) * SmallS * 2,
     {0.5f, 0.5f, 0.5f},
     true},
    {MeshShape::Capsule, "capsule", (R + 2) * (S + 1), S * 2 + (R - 1) * S * 2, {0.5f, 1, 0.5f}, false},
    {MeshShape::Cylinder, "cylinder", 2 * (S + 1) + 2 * (S + 2), 2 * S + 2 * S, {0.5f, 1, 0.5f}, false},
    {MeshShape::Box, "box", 24, 12, {0.5f, 0.5f, 0.5f}, false},
    {MeshShape::Plane, "plane", 4, 2, {5, 0, 5}, false},
    {MeshShape::Quad, "quad", 4, 2, {0.5f, 0.5f, 0}, false},
};

class MeshDataTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshDataTest, HasTheExpectedSizeAndCounts) {
    const ShapeCase& c = GetParam();
    MeshData mesh = meshOf(c);
    EXPECT_EQ(mesh.vertices.size(), c.vertices);
    EXPECT_EQ(mesh.indices.size(), c.triangles * 3);
    Vec3 most;
    for (const auto& v : mesh.vertices)
        for (int a = 0; a < 3; ++a) most[a] = std::max(most[a], std::fabs(v.position[a]));
    EXPECT_TRUE(approxEqual(most, c.extent)) << most;
}

TEST_P(MeshDataTest, NormalsAreUnitAndTrianglesWindClockwiseFromTheirFront) {
    MeshData mesh = meshOf(GetParam());
    for (const auto& v : mesh.vertices) EXPECT_NEAR(v.normal.length(), 1.0f, 1e-4f);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        ASSERT_LT(std::max({a, b, c}), mesh.vertices.size());
        const auto& va = mesh.vertices[a];
        // For a = (0,0,0), b = (0,1,0), c = (1,0,0) this is (0,0,-1): seen from -z, with x to the
        // right, the three run clockwise.
        Vec3 facing = cross(mesh.vertices[b].position - va.position, mesh.vertices[c].position - va.position);
        ASSERT_GT(facing.length(), 1e-7f) << "degenerate triangle " << i / 3;
        // Only the sign of the dot product counts, so the sum needs no scaling to unit length.
        Vec3 normal = va.normal + mesh.vertices[b].normal + mesh.vertices[c].normal;
        EXPECT_GT(dot(facing, normal), 0) << "triangle " << i / 3 << " faces inwards";
    }
}

TEST_P(MeshDataTest, UvsStayInTheUnitSquare) {
    for (const auto& v : meshOf(GetParam()).vertices) {
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.x, 1);
        EXPECT_GE(v.uv.y, 0);
        EXPECT_LE(v.uv.y, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshDataTest, ::testing::ValuesIn(SHAPES), test_support::CaseName());

TEST(MeshData, RoundShapesPointNormalsAwayFromTheAxis) {
    // The number is half the core's length: the capsule's half height 1 less its radius 0.5.
    const std::pair<MeshData, float> round[] = {
        {buildMesh(MeshShape::Sphere), 0.0f}, {buildSmallSphere(), 0.0f}, {buildMesh(MeshShape::Capsule), 0.5f}};
    for (const auto& [mesh, coreHalf] : round) {
        for (const auto& v : mesh.vertices) {
            // Distance from the core segment (a point for a sphere) is the radius.
            Vec3 core{0, std::clamp(v.position.y, -coreHalf, coreHalf), 0};
            EXPECT_NEAR(distance(v.position, core), 0.5f, 1e-4f);
            // Times 2 divides by the radius 0.5: the capsule's top (0,1,0) has core (0,0.5,0) and
            // normal (0,1,0).
            EXPECT_TRUE(approxEqual((v.position - core) * 2, v.normal)) << v.position;
        }
    }
}

TEST(MeshData, QuadFacesACameraLookingAlongZ) {
    for (const auto& v : buildMesh(MeshShape::Quad).vertices) EXPECT_EQ(v.normal, (Vec3{0, 0, -1}));
    for (const auto& v : buildMesh(MeshShape::Plane).vertices) EXPECT_EQ(v.normal, Vec3::up());
}

}  // namespace
}  // namespace engine
