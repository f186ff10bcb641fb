// The exact overlap tests of trigger pairs against Bullet's general solver.
#include "engine/physics/shape_overlap.h"
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::detail::shapesOverlap;

// The collision object keeps only a raw pointer to its shape, so both live together. Members are
// destroyed in reverse order, which lets the object go before the shape it points to.
struct Placed {
    std::unique_ptr<btCapsuleShape> shape;
    btCollisionObject object;
};

// A capsule along `axis` (0 x, 1 y, 2 z) at `at`, turned by `turn`.
std::unique_ptr<Placed> capsule(int axis, float radius, float segment, btVector3 at,
                                btQuaternion turn = btQuaternion::getIdentity()) {
    // The axis must be 0, 1 or 2, since no other value creates a shape. `segment` is the distance
    // between the centres of the two caps, so the whole capsule is segment + 2 * radius long.
    auto placed = std::make_unique<Placed>();
    if (axis == 0) placed->shape = std::make_unique<btCapsuleShapeX>(radius, segment);
    if (axis == 1) placed->shape = std::make_unique<btCapsuleShape>(radius, segment);
    if (axis == 2) placed->shape = std::make_unique<btCapsuleShapeZ>(radius, segment);
    placed->object.setCollisionShape(placed->shape.get());
    placed->object.setWorldTransform(btTransform(turn, at));
    return placed;
}

// Bullet's answer: the signed distance of the two shapes, margins included.
float solverDistance(const btCollisionObject& a, const btCollisionObject& b) {
    btVoronoiSimplexSolver simplex;
    // GJK by itself measures only separated shapes. This second solver supplies the depth when
    // they overlap, which is what makes the result negative.
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector gjk(static_cast<const btConvexShape*>(a.getCollisionShape()),
                          static_cast<const btConvexShape*>(b.getCollisionShape()), &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = a.getWorldTransform();
    input.m_transformB = b.getWorldTransform();
    // Starts with a huge positive distance, so a pair for which the detector reports no point
    // counts as apart.
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    return result.m_distance;
}

TEST(ShapeOverlap, CapsulesMeetWhereTheirSegmentsComeWithinBothRadii) {
    // Two capsules overlap when the distance between their segments is less than the sum of their
    // radii, and each expected value below follows from that.
    struct Case {
        const char* what;
        std::unique_ptr<Placed> a, b;
        bool overlap;
    };
    btQuaternion tilted(btVector3(0, 0, 1), SIMD_HALF_PI * 0.5f);
    // Filled by push_back because a Case owns its capsules and can only be moved, while an
    // initializer list would have to copy it.
    std::vector<Case> cases;
    cases.push_back({"side by side, apart", capsule(1, 0.5f, 1, {0, 0, 0}), capsule(1, 0.5f, 1, {1.1f, 0, 0}), false});
    // Shifted along y by 0.5, the segments still run side by side for half their length, so their
    // distance is 0.9, below the radii's sum of 1.
    cases.push_back(
        {"side by side, close", capsule(1, 0.5f, 1, {0, 0, 0}), capsule(1, 0.5f, 1, {0.9f, 0.5f, 0}), true});
    cases.push_back(
        {"one inside the other", capsule(1, 0.5f, 1, {0, 0, 0}), capsule(1, 0.3f, 0.5f, {0, 0.1f, 0}), true});
    // The lower segment ends at y 0.5 and the upper one starts at 2.1 - 0.5 = 1.6, a gap of 1.1
    // against radii of 1 in total.
    cases.push_back({"end to end, apart", capsule(1, 0.5f, 1, {0, 0, 0}), capsule(1, 0.5f, 1, {0, 2.1f, 0}), false});
    cases.push_back({"end to end, close", capsule(1, 0.5f, 1, {0, 0, 0}), capsule(1, 0.5f, 1, {0, 1.9f, 0}), true});
    cases.push_back({"crossing", capsule(0, 0.2f, 2, {0, 0, 0}), capsule(2, 0.2f, 2, {0, 0.3f, 0}), true});
    cases.push_back({"crossing, apart", capsule(0, 0.2f, 2, {0, 0, 0}), capsule(2, 0.2f, 2, {0, 0.5f, 0}), false});
    // The nearest points are the ends (1, 0) and (1.2, 0.2), about 0.28 apart, while the radii add
    // up to 0.4.
    cases.push_back({"cap by a side", capsule(0, 0.2f, 2, {0, 0, 0}), capsule(1, 0.2f, 2, {1.2f, 1.2f, 0}), true});
    // Here the nearest ends are (1, 0) and (1.5, 0.3), about 0.58 apart, which is more than 0.4.
    cases.push_back({"cap past an end", capsule(0, 0.2f, 2, {0, 0, 0}), capsule(1, 0.2f, 2, {1.5f, 1.3f, 0}), false});
    // The 45 degree tilt brings one end of the first segment to x 0.71, which is 0.49 from the
    // other and just below 0.5. Upright, the two would be 1.2 apart.
    cases.push_back({"tilted", capsule(1, 0.25f, 2, {0, 0, 0}, tilted), capsule(1, 0.25f, 2, {1.2f, 0, 0}), true});
    // A segment of length zero has no direction, so the closest point search must cope without
    // dividing by its length.
    cases.push_back({"balls (no segment)", capsule(1, 0.5f, 0, {0, 0, 0}), capsule(1, 0.5f, 0, {0.9f, 0, 0}), true});
    for (const Case& c : cases) {
        EXPECT_EQ(shapesOverlap(c.a->object, c.b->object), c.overlap) << c.what;
        EXPECT_EQ(shapesOverlap(c.b->object, c.a->object), c.overlap) << c.what << ", the other way round";
        // The solver checks the expected value itself, so a mistake in the table would show up
        // too.
        EXPECT_EQ(solverDistance(c.a->object, c.b->object) < 0, c.overlap) << c.what << ", by the solver";
    }
}

// Capsules of every axis, size and turn, placed at random: the exact test
// agrees with the solver wherever the solver is clear of the contact.
TEST(ShapeOverlap, CapsulesAgreeWithTheGeneralSolver) {
    // The fixed seed repeats the same cases on each run, so a reported case number can be looked
    // up again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    int overlaps = 0;
    for (int i = 0; i < 2000; ++i) {
        auto turn = [&] {
            btVector3 axis(unit(random) - 0.5f, unit(random) - 0.5f, unit(random) - 0.5f);
            // An axis this short has no dependable direction to normalise, so a fixed one takes
            // its place.
            if (axis.length2() < 1e-4f) axis = {0, 1, 0};
            return btQuaternion(axis.normalized(), unit(random) * SIMD_2_PI);
        };
        auto place = [&] { return btVector3(unit(random) * 3, unit(random) * 3, unit(random) * 3); };
        auto a = capsule(i % 3, 0.1f + unit(random), unit(random) * 2, place(), turn());
        // i % 3 and i / 3 % 3 step through all nine pairs of axes: case 5, for example, pairs axis
        // 2 with axis 1.
        auto b = capsule(i / 3 % 3, 0.1f + unit(random), unit(random) * 2, place(), turn());
        float distance = solverDistance(a->object, b->object);
        // This close to contact, rounding can decide the sign, so the two methods may rightly
        // differ.
        if (std::abs(distance) < 1e-3f) continue;
        EXPECT_EQ(shapesOverlap(a->object, b->object), distance < 0) << "case " << i << ", distance " << distance;
        overlaps += distance < 0;
    }
    // Guards the sample itself: if nearly all pairs were apart, or nearly all overlapped,
    // agreement would prove little.
    EXPECT_GT(overlaps, 200);
    EXPECT_LT(overlaps, 1800);
}

}  // namespace
