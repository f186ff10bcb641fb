/*
 * Asks colliders of three shapes for the point closest to a query and compares it with a point
 * worked out by hand. Each row of the table becomes a test that places, turns and scales one
 * object, gives it the collider named by the row and makes a single call to closestPoint. A query
 * outside must land on the surface, and one inside must come back unchanged.
 */
#include "tests/physics/physics_fixture.h"
#include "tests/support/case_name.h"

namespace physics_test {
namespace {

enum class Shape { Sphere, Box, Capsule };

// The centre is given in the local space of the object, so scale and rotation act on it; the query
// and the expected point are in world space. The angles are in degrees.
struct ClosestCase {
    const char* name;
    Shape shape;
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
    Vec3 center;
    Vec3 query;
    Vec3 expected;
};

class ClosestPoints : public PhysicsTest, public ::testing::WithParamInterface<ClosestCase> {};

// Sphere radius 0.5, box size (2, 1, 4), capsule radius 0.5 height 3 along y.
TEST_P(ClosestPoints, LieOnTheSurfaceOrAreThePointItselfInside) {
    const ClosestCase& c = GetParam();
    GameObject& go = scene.createGameObject(c.name);
    go.transform().setPosition(c.position);
    go.transform().setEulerAngles(c.euler);
    go.transform().setLocalScale(c.scale);
    Collider* collider = nullptr;
    switch (c.shape) {
        case Shape::Sphere: collider = &go.addComponent<SphereCollider>(); break;
        case Shape::Box:
            go.addComponent<BoxCollider>().size = {2, 1, 4};
            collider = go.getComponent<BoxCollider>();
            break;
        case Shape::Capsule: {
            auto& capsule = go.addComponent<CapsuleCollider>();
            // The height includes the round ends: with a radius of 0.5 the straight part reaches
            // from -1 to 1 and the tips lie at 1.5 and -1.5.
            capsule.height = 3;
            collider = &capsule;
            break;
        }
    }
    collider->center = c.center;
    // No frame has run since the object was placed, so the answer has to come from its present
    // transform and not from the last physics step.
    Vec3 got = collider->closestPoint(c.query);
    // Measuring the distance between the two points puts one tolerance on all three axes together.
    EXPECT_NEAR(distance(got, c.expected), 0, 1e-4f) << got;
}

// Rows without scaling must name this, since an empty scale would shrink the shape to nothing.
constexpr Vec3 One{1, 1, 1};

// A sphere grows with its largest axis: scale (1, 3, 2) makes the radius 1.5. A local centre of
// (0, 0, 1) at scale 2, turned 90 degrees about y, moves to (2, 0, 0), and the radius of 1 then
// gives x = 3. The box at height 1 with its centre 1 up at scale 2 has its middle at 3 and its top
// at 4. The capsule stretched by 2 along y ends at -3.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosestPoints,
    ::testing::Values(
        ClosestCase{"SphereOutside", Shape::Sphere, {1, 0, 0}, {}, One, {}, {4, 0, 0}, {1.5f, 0, 0}},
        ClosestCase{"SphereInside", Shape::Sphere, {1, 0, 0}, {}, One, {}, {1.2f, 0.1f, 0}, {1.2f, 0.1f, 0}},
        ClosestCase{"SphereScaledByLargestAxis", Shape::Sphere, {}, {}, {1, 3, 2}, {}, {0, 0, -5}, {0, 0, -1.5f}},
        ClosestCase{
            "SphereCentreInLocalSpace", Shape::Sphere, {}, {0, 90, 0}, {2, 2, 2}, {0, 0, 1}, {10, 0, 0}, {3, 0, 0}},
        ClosestCase{"BoxFace", Shape::Box, {}, {}, One, {}, {0, 5, 0}, {0, 0.5f, 0}},
        ClosestCase{"BoxCorner", Shape::Box, {}, {}, One, {}, {3, 3, 3}, {1, 0.5f, 2}},
        ClosestCase{"BoxInside", Shape::Box, {}, {}, One, {}, {0.9f, -0.4f, 1.9f}, {0.9f, -0.4f, 1.9f}},
        ClosestCase{"BoxRotated", Shape::Box, {}, {0, 90, 0}, One, {}, {5, 0, 0}, {2, 0, 0}},
        ClosestCase{"BoxScaledAndCentred", Shape::Box, {0, 1, 0}, {}, {2, 2, 2}, {0, 1, 0}, {0, 10, 0}, {0, 4, 0}},
        ClosestCase{"CapsuleSide", Shape::Capsule, {}, {}, One, {}, {3, 0.5f, 0}, {0.5f, 0.5f, 0}},
        ClosestCase{"CapsuleCap", Shape::Capsule, {}, {}, One, {}, {0, 5, 0}, {0, 1.5f, 0}},
        ClosestCase{"CapsuleInside", Shape::Capsule, {}, {}, One, {}, {0.2f, 1.1f, 0}, {0.2f, 1.1f, 0}},
        ClosestCase{"CapsuleLyingDown", Shape::Capsule, {}, {0, 0, 90}, One, {}, {-5, 0, 0}, {-1.5f, 0, 0}},
        ClosestCase{"CapsuleStretched", Shape::Capsule, {}, {}, {1, 2, 1}, {}, {0, -9, 0}, {0, -3, 0}}),
    test_support::CaseName());

}  // namespace
}  // namespace physics_test
