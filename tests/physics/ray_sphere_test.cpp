// Balls are met by an exact ray-sphere test instead of Bullet's general
// convex cast: the hits (which balls, where, facing which way, how far) must
// stay the ones Bullet's own ray test gives.
#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <map>
#include "engine/physics/ray_query.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

struct BulletHit {
    size_t ball;
    Vec3 point, normal;
    float distance;
};

// Bullet's own ray test on balls of one radius in a world of their own.
class BulletBalls {
public:
    BulletBalls(const std::vector<Vec3>& centres, float radius) : shape_(radius), balls_(centres.size()) {
        for (size_t i = 0; i < centres.size(); ++i) {
            btTransform pose;
            pose.setIdentity();
            pose.setOrigin({centres[i].x, centres[i].y, centres[i].z});
            balls_[i].setCollisionShape(&shape_);
            balls_[i].setWorldTransform(pose);
            balls_[i].setUserIndex(static_cast<int>(i));
            world_.addCollisionObject(&balls_[i]);
        }
        world_.updateAabbs();
    }
    ~BulletBalls() {
        for (btCollisionObject& b : balls_) world_.removeCollisionObject(&b);
    }

    std::vector<BulletHit> cast(Ray ray, float maxDistance) {
        Vec3 end = ray.origin + ray.direction.normalized() * maxDistance;
        btVector3 from{ray.origin.x, ray.origin.y, ray.origin.z}, to{end.x, end.y, end.z};
        btCollisionWorld::AllHitsRayResultCallback hits(from, to);
        world_.rayTest(from, to, hits);
        std::vector<BulletHit> out;
        for (int i = 0; i < hits.m_collisionObjects.size(); ++i) {
            const btVector3 &p = hits.m_hitPointWorld[i], &n = hits.m_hitNormalWorld[i];
            out.push_back({static_cast<size_t>(hits.m_collisionObjects[i]->getUserIndex()),
                           {p.x(), p.y(), p.z()},
                           {n.x(), n.y(), n.z()},
                           hits.m_hitFractions[i] * maxDistance});
        }
        return out;
    }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
    btSphereShape shape_;
    std::vector<btCollisionObject> balls_;
};

// Bullet's cast stops once within a small distance of the surface, so its
// hit lies up to about a hundredth short along the ray (more where the ray
// meets the ball at a slant), and its normal is off by a few degrees; the
// exact hit lies on the surface.
constexpr float SHORT_BY = 0.012f;
constexpr float NORMAL_OFF = 0.06f;

struct RayCase {
    const char* name;
    Vec3 position;  // the ball's object
    float radius;   // the collider's, before the parent's scale
    Vec3 parentScale;
    Ray ray;
    float maxDistance;
    bool hits;
    // Where the ray only grazes the ball, Bullet's early stop lies farther
    // along it; on a small ball its normal is off by more.
    float shortBy = SHORT_BY, normalOff = NORMAL_OFF;
};

class RaySphere : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaySphere, HitsAsBulletsRayTestDoes) {
    const RayCase& c = GetParam();
    GameObject& parent = scene.createGameObject("parent");
    parent.transform().setLocalScale(c.parentScale);
    GameObject& target = ball("target", c.position, Motion::Kinematic, true, c.radius);
    target.transform().setParent(&parent.transform(), false);
    Vec3 centre = target.transform().position();
    float scale = std::max({std::abs(c.parentScale.x), std::abs(c.parentScale.y), std::abs(c.parentScale.z)});
    float radius = c.radius * scale;

    std::vector<BulletHit> expected = BulletBalls({centre}, radius).cast(c.ray, c.maxDistance);
    std::vector<RaycastHit> hits = Physics::raycastAll(c.ray, c.maxDistance);
    ASSERT_EQ(expected.size(), c.hits ? 1u : 0u) << "the table is wrong about Bullet";
    ASSERT_EQ(hits.size(), c.hits ? 1u : 0u);
    if (!c.hits) return;
    const RaycastHit& hit = hits[0];
    EXPECT_GE(hit.distance, expected[0].distance - 1e-4f);
    EXPECT_LE(hit.distance, expected[0].distance + c.shortBy);
    EXPECT_NEAR(distance(hit.point, expected[0].point), 0, c.shortBy);
    EXPECT_NEAR(distance(hit.normal, expected[0].normal), 0, c.normalOff);
    EXPECT_NEAR(distance(hit.point, centre), radius, 1e-4f) << "on the ball's surface";
    EXPECT_NEAR(distance(hit.normal, (hit.point - centre).normalized()), 0, 1e-4f);
    EXPECT_NEAR(distance(hit.point, c.ray.origin + c.ray.direction.normalized() * hit.distance), 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaySphere,
    ::testing::Values(
        RayCase{"HeadOn", {0, 0, 5}, 0.5f, {1, 1, 1}, {{0, 0, 0}, {0, 0, 1}}, 20, true},
        RayCase{"OffCentreAndSlanted", {0.3f, -0.2f, 6}, 0.5f, {1, 1, 1}, {{0, 0.3f, 0}, {0.1f, -0.1f, 1}}, 20, true},
        RayCase{"UnnormalisedDirection", {1, 2, 3}, 0.25f, {1, 1, 1}, {{0, 0, 0}, {2, 4, 6.05f}}, 20, true},
        RayCase{"FromInside", {0, 0, 5}, 0.5f, {1, 1, 1}, {{0, 0, 5}, {0, 0, 1}}, 20, false},
        RayCase{"FromInsideOffCentre", {0, 0, 5}, 0.5f, {1, 1, 1}, {{0.2f, 0.1f, 4.8f}, {1, 0, 1}}, 20, false},
        RayCase{"FromItsSurfaceInwards", {0, 0, 5}, 0.5f, {1, 1, 1}, {{0, 0, 4.5f}, {0, 0, 1}}, 20, false},
        RayCase{"Tangent", {0, 0, 5}, 0.5f, {1, 1, 1}, {{0.5f, 0, 0}, {0, 0, 1}}, 20, true, 0.05f, 0.2f},
        RayCase{"PassingClose", {0, 0, 5}, 0.5f, {1, 1, 1}, {{0.52f, 0, 0}, {0, 0, 1}}, 20, false},
        RayCase{"Behind", {0, 0, -5}, 0.5f, {1, 1, 1}, {{0, 0, 0}, {0, 0, 1}}, 20, false},
        RayCase{"BeyondTheLength", {0, 0, 5}, 0.5f, {1, 1, 1}, {{0, 0, 0}, {0, 0, 1}}, 4.4f, false},
        RayCase{"EndingInside", {0, 0, 5}, 0.5f, {1, 1, 1}, {{0, 0, 0}, {0, 0, 1}}, 4.6f, true},
        RayCase{"ScaledUp", {0, 0, 5}, 0.5f, {2, 2, 2}, {{0, 0.4f, 0}, {0, 0, 1}}, 20, true},
        RayCase{"ScaledUnevenly", {0, 0, 5}, 0.5f, {1, 3, 0.5f}, {{0.6f, 0, 0}, {0, 0, 1}}, 20, true},
        RayCase{
            "ScaledDown", {0, 0, 20}, 0.5f, {0.1f, 0.1f, 0.1f}, {{0, 0.02f, 0}, {0, 0, 1}}, 20, true, SHORT_BY, 0.5f},
        RayCase{
            "SmallAndFar", {0.1f, 0.05f, 300}, 0.25f, {1, 1, 1}, {{0, 0, 0}, {0, 0, 1}}, 400, true, SHORT_BY, 0.1f}),
    [](const auto& info) { return std::string(info.param.name); });

// Random rays through a crowd of overlapping balls meet the balls Bullet's
// own test meets, at the same distances, nearest first.
TEST_F(PhysicsTest, RandomRaysThroughACrowdMeetTheBallsBulletMeets) {
    constexpr float radius = 0.25f;
    std::vector<Vec3> centres;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 4; ++y)
            for (int z = 0; z < 3; ++z) centres.push_back({x * 0.48f - 1.2f, y * 0.48f, 8 + z * 0.48f});
    std::map<const Collider*, size_t> index;
    for (size_t i = 0; i < centres.size(); ++i)
        index[ball("ball", centres[i], Motion::Static, true, radius).getComponent<SphereCollider>()] = i;
    frames(1);
    BulletBalls bullet(centres, radius);
    uint32_t seed = 7;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    int compared = 0;
    for (int r = 0; r < 300; ++r) {
        Vec3 from{next() * 4 - 2, next() * 3 - 0.5f, next() * 2};
        Vec3 target{next() * 3 - 1.5f, next() * 1.8f - 0.2f, 8 + next()};
        Ray ray{from, target - from};
        // Bullet also meets a ball the ray passes within its stopping
        // distance of, and may miss one it only grazes: such rays are left out.
        Vec3 d = ray.direction.normalized();
        bool grazing = std::any_of(centres.begin(), centres.end(), [&](Vec3 c) {
            Vec3 o = c - ray.origin;
            return std::abs((o - d * dot(o, d)).length() - radius) < 0.01f;
        });
        if (grazing) continue;
        std::map<size_t, float> theirs;
        for (const BulletHit& h : bullet.cast(ray, 30)) theirs[h.ball] = h.distance;
        std::vector<RaycastHit> hits = Physics::raycastAll(ray, 30);
        ASSERT_EQ(hits.size(), theirs.size()) << "ray " << r;
        for (size_t i = 0; i < hits.size(); ++i) {
            size_t ball = index.at(hits[i].collider.get());
            ASSERT_TRUE(theirs.count(ball)) << "ray " << r;
            EXPECT_GE(hits[i].distance, theirs[ball] - 1e-4f) << "ray " << r;
            EXPECT_LE(hits[i].distance, theirs[ball] + SHORT_BY) << "ray " << r;
            if (i > 0) {
                EXPECT_LE(hits[i - 1].distance, hits[i].distance) << "nearest first";
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 400);
}

}  // namespace
}  // namespace physics_test
