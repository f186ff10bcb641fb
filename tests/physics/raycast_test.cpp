#include <algorithm>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/log.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

class Raycasts : public PhysicsTest {
protected:
    // The world's own order, nearest first.
    std::vector<RaycastHit> cast(Ray ray, float maxDistance) { return Physics::raycastAll(ray, maxDistance); }
    static std::string nameOf(const RaycastHit& hit) { return hit.collider->gameObject().name(); }
};

TEST_F(Raycasts, ReportEveryColliderAlongTheRayTriggersIncluded) {
    ball("trigger", {0, 0, 5}, Motion::Kinematic, true);
    box("crate", {0, 0, 10}, {2, 2, 2}, Motion::Static);
    GameObject& pill = scene.createGameObject("capsule");
    pill.transform().setPosition({0, 0, 15});
    auto& capsule = pill.addComponent<CapsuleCollider>();
    capsule.direction = 0;  // lying across the ray
    capsule.radius = 0.25f;
    ball("behind", {0, 0, 30}, Motion::Static, false);
    ball("aside", {3, 0, 8}, Motion::Static, false);

    auto hits = cast({{0, 0, 0}, {0, 0, 1}}, 20);
    ASSERT_EQ(hits.size(), 3u);
    struct Expected {
        const char* name;
        float distance;
    } expected[] = {{"trigger", 4.5f}, {"crate", 9}, {"capsule", 14.75f}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(nameOf(hits[i]), expected[i].name);
        EXPECT_NEAR(hits[i].distance, expected[i].distance, 1e-3f);
        EXPECT_NEAR(distance(hits[i].point, {0, 0, expected[i].distance}), 0, 1e-3f);
        EXPECT_NEAR(distance(hits[i].normal, {0, 0, -1}), 0, 1e-3f);
    }
}

// Hits come nearest first, whatever order the colliders joined the world
// in and however the broadphase has arranged them; hits at the same
// distance keep the order the colliders joined, a collider that leaves
// giving its place to the last one.
TEST_F(Raycasts, ReportHitsNearestFirstAndTiesInTheOrderTheCollidersJoined) {
    const float distances[] = {9, 3, 14, 6, 1, 11, 4, 8, 13, 2, 7, 12};
    std::vector<GameObject*> balls;
    for (float z : distances)
        balls.push_back(&ball("at " + std::to_string(int(z)), {0, 0, z}, Motion::Kinematic, true));
    frames(2);
    auto names = [&] {
        std::vector<std::string> seen;
        for (const RaycastHit& hit : Physics::raycastAll({{0, 0, -1}, {0, 0, 1}}, 20)) seen.push_back(nameOf(hit));
        return seen;
    };
    auto nearestFirst = [&] {
        std::vector<std::pair<float, std::string>> byDistance;
        for (GameObject* go : balls)
            if (go) byDistance.emplace_back(go->transform().position().z, go->name());
        std::sort(byDistance.begin(), byDistance.end());
        std::vector<std::string> out;
        for (auto& [z, name] : byDistance) out.push_back(name);
        return out;
    };
    EXPECT_EQ(names(), nearestFirst());
    balls[1]->destroy();
    balls[1] = nullptr;
    frames(1);
    EXPECT_EQ(names(), nearestFirst());

    // Three colliders in one place: the ray meets them at one distance.
    for (GameObject* go : balls)
        if (go) go->destroy();
    frames(1);
    std::vector<GameObject*> same;
    for (const char* name : {"first", "second", "third"})
        same.push_back(&ball(name, {0, 0, 5}, Motion::Kinematic, true));
    frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "second", "third"}));
    same[0]->destroy();
    frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"third", "second"}));
}

TEST_F(Raycasts, DistanceCountsAlongAnUnnormalisedDirection) {
    ball("target", {0, 10, 0}, Motion::Static, false);
    auto hits = cast({{0, 0, 0}, {0, 3, 0}}, 100);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-3f);
    EXPECT_TRUE(cast({{0, 0, 0}, {0, 1, 0}}, 9.4f).empty());
}

TEST_F(Raycasts, FollowTransformsMovedSinceTheLastStep) {
    GameObject& target = ball("target", {0, 0, 5}, Motion::Kinematic, true);
    frames(1);
    target.transform().setPosition({0, 0, 8});
    auto hits = cast({{0, 0, 0}, {0, 0, 1}}, 20);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 7.5f, 1e-3f);
}

TEST_F(Raycasts, MissCollidersThatTakeNoPart) {
    GameObject& disabled = ball("disabled", {0, 0, 2}, Motion::Static, true);
    GameObject& inactive = ball("inactive", {0, 0, 4}, Motion::Kinematic, false);
    GameObject& destroyed = ball("destroyed", {0, 0, 6}, Motion::Static, false);
    ball("kept", {0, 0, 8}, Motion::Static, false);
    frames(1);
    disabled.getComponent<SphereCollider>()->setEnabled(false);
    inactive.setActive(false);
    destroyed.destroy();
    frames(1);
    auto hits = cast({{0, 0, 0}, {0, 0, 1}}, 20);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(nameOf(hits[0]), "kept");
}

// Queries in a row follow what changed between them: a move, a new
// collider, a new size.
TEST_F(Raycasts, FollowChangesBetweenTwoQueries) {
    GameObject& target = ball("target", {0, 0, 5}, Motion::Kinematic, true);
    frames(1);
    ASSERT_EQ(cast({{0, 0, 0}, {0, 0, 1}}, 20).size(), 1u);
    target.transform().setPosition({0, 0, 8});
    auto moved = cast({{0, 0, 0}, {0, 0, 1}}, 20);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NEAR(moved[0].distance, 7.5f, 1e-3f);
    ball("added", {0, 0, 3}, Motion::Static, false);
    EXPECT_EQ(cast({{0, 0, 0}, {0, 0, 1}}, 20).size(), 2u);
    auto& sphere = *target.getComponent<SphereCollider>();
    sphere.radius = 1;
    sphere.shapeChanged();
    auto grown = cast({{0, 0, 0}, {0, 0, 1}}, 20);
    ASSERT_EQ(grown.size(), 2u);
    EXPECT_NEAR(grown[1].distance, 7.0f, 1e-3f);
}

// Colliders leave the physics world together at the next step or query: a
// ray cast before that step already misses them.
TEST_F(Raycasts, MissCollidersGoneSinceTheLastStep) {
    GameObject& disabled = ball("disabled", {0, 0, 2}, Motion::Kinematic, true);
    GameObject& destroyed = ball("destroyed", {0, 0, 4}, Motion::Static, false);
    ball("kept", {0, 0, 8}, Motion::Static, false);
    frames(1);
    disabled.getComponent<SphereCollider>()->setEnabled(false);
    destroyed.destroy();
    scene.flushDestroyed();
    auto hits = cast({{0, 0, 0}, {0, 0, 1}}, 20);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(nameOf(hits[0]), "kept");
}

TEST_F(Raycasts, BadRaysGiveOneErrorAndNoHits) {
    ball("target", {0, 0, 5}, Motion::Static, false);
    struct Case {
        Ray ray;
        float maxDistance;
        const char* complaint;
    } cases[] = {{{{0, 0, 0}, {0, 0, 0}}, 10, "direction"}, {{{0, 0, 0}, {0, 0, 1}}, -1, "maxDistance"}};
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_TRUE(Physics::raycastAll(c.ray, c.maxDistance).empty());
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_EQ(log.count(LogLevel::Error, c.complaint), 1);
    }
}

TEST_F(Raycasts, BadShapeSizesAreReportedOnceAndTakeNoPart) {
    GameObject& bad = ball("broken", {0, 0, 5}, Motion::Static, false, -1);
    LogCapture log;
    EXPECT_TRUE(cast({{0, 0, 0}, {0, 0, 1}}, 20).empty());
    frames(3);
    EXPECT_EQ(log.count(LogLevel::Error, "'broken'"), 1);
    auto& sphere = *bad.getComponent<SphereCollider>();
    sphere.radius = 1;
    sphere.shapeChanged();
    auto hits = cast({{0, 0, 0}, {0, 0, 1}}, 20);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 4, 1e-3f);
}

TEST_F(Raycasts, SizesFollowTheWorldScale) {
    GameObject& parent = scene.createGameObject("parent");
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = ball("child", {0, 0, 5}, Motion::Kinematic, true);
    child.transform().setParent(&parent.transform(), false);  // at (0, 0, 10), radius 1
    auto hits = cast({{0, 0, 0}, {0, 0, 1}}, 20);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 9, 1e-3f);
    parent.transform().setLocalScale({1, 1, 1});
    hits = cast({{0, 0, 0}, {0, 0, 1}}, 20);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
}

// A collider keeps a note of the world that holds it; a later world, even
// one made in the same place in memory, must not take that note for its own.
TEST(PhysicsWorlds, ColliderOfAWorldSinceGoneJoinsTheNextOne) {
    Time::reset();
    Scene scene;
    std::optional<PhysicsWorld> world(std::in_place);
    scene.addSystem(*world);
    GameObject& target = scene.createGameObject("target");
    target.transform().setPosition({0, 0, 5});
    target.addComponent<Rigidbody>().isKinematic = true;
    target.addComponent<SphereCollider>();
    ASSERT_EQ(Physics::raycastAll({{0, 0, 0}, {0, 0, 1}}, 20).size(), 1u);

    scene.removeSystem(*world);
    world.reset();
    world.emplace();
    scene.addSystem(*world);
    target.setActive(false);
    target.setActive(true);
    auto hits = Physics::raycastAll({{0, 0, 0}, {0, 0, 1}}, 20);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider.get(), target.getComponent<SphereCollider>());
    target.setActive(false);
    EXPECT_TRUE(Physics::raycastAll({{0, 0, 0}, {0, 0, 1}}, 20).empty());
    scene.removeSystem(*world);
}

}  // namespace
}  // namespace physics_test
