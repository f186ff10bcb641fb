/*
 * Puts colliders in a scene, casts rays through them with Physics::raycastAll and checks which
 * objects are hit, at what distance and in what order. Most tests use the shared fixture: they
 * place objects, may run some frames, change something and cast again, often with no frame
 * between, to show that a query sees the change by itself. Expected distances run from the ray's
 * origin to the near surface; a ball given no radius counts as 0.5, so one centred at 5 is met at
 * 4.5. The last test builds its own scene and worlds, because it must replace one world with
 * another.
 */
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
    // Hits sorted by distance, so expectations need not know Bullet's order.
    std::vector<RaycastHit> cast(Ray ray, float maxDistance) {
        auto hits = Physics::raycastAll(ray, maxDistance);
        // This sort may swap hits at equal distances, so the test of the order itself calls
        // raycastAll directly instead of this helper.
        std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
        return hits;
    }
    static std::string nameOf(const RaycastHit& hit) { return hit.collider->gameObject().name(); }
};

TEST_F(Raycasts, ReportEveryColliderAlongTheRayTriggersIncluded) {
    ball("trigger", {0, 0, 5}, Motion::Kinematic, true);
    box("crate", {0, 0, 10}, {2, 2, 2}, Motion::Static);
    GameObject& pill = scene.createGameObject("capsule");
    pill.transform().setPosition({0, 0, 15});
    auto& capsule = pill.addComponent<CapsuleCollider>();
    // The ray meets the capsule's side, so the hit lies one radius before its centre: 15 - 0.25 =
    // 14.75.
    capsule.direction = 0;  // lying across the ray
    capsule.radius = 0.25f;
    // This ball lies beyond the ray's length of 20 and the next one 3 to the side, so neither may
    // appear among the hits.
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
        // The ray meets each surface head on, so each normal points straight back along it.
        EXPECT_NEAR(distance(hits[i].normal, {0, 0, -1}), 0, 1e-3f);
    }
}

// Hits come nearest first, whatever order the colliders joined in and
// however the broadphase has arranged them; colliders met at one distance
// come in their order in the world's list, where a collider that leaves
// gives its place to the last one.
TEST_F(Raycasts, ReportHitsNearestFirstTiesInTheOrderTheCollidersJoined) {
    // The distances are shuffled so that the order of joining cannot pass for the order by
    // distance.
    const float distances[] = {9, 3, 14, 6, 1, 11, 4, 8, 13, 2, 7, 12};
    for (float z : distances) ball("at " + std::to_string(int(z)), {0, 0, z}, Motion::Kinematic, true);
    // Three side by side across the ray at 5: each met at the same distance.
    std::vector<GameObject*> level;
    // The boxes are 0.2 wide, so the nearest sides, at x = 0.3 - 0.1 and its mirror image, stay
    // 0.2 clear of the ray along x = 0.
    for (float x : {0.3f, -0.3f, 0.6f}) {
        auto& go = box("level " + std::to_string(level.size()), {x, 0, 5}, {0.2f, 0.2f, 0.2f}, Motion::Static);
        level.push_back(&go);
    }
    frames(2);
    auto names = [&] {
        std::vector<std::string> seen;
        for (const RaycastHit& hit : Physics::raycastAll({{0, 0, -1}, {0, 0, 1}}, 20)) seen.push_back(nameOf(hit));
        return seen;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"at 1", "at 2", "at 3", "at 4", "at 6", "at 7", "at 8", "at 9",
                                                 "at 11", "at 12", "at 13", "at 14"}))
        << "the boxes lie beside the ray";

    // All three boxes now share one place on the ray. Their front at z = 4.9 lies between those of
    // the balls at 4 (3.5) and 6 (5.5), so they belong between these two, in the order they
    // joined.
    for (GameObject* go : level) go->transform().setPosition({0, 0, 5});
    frames(1);
    std::vector<std::string> expected{"at 1", "at 2", "at 3", "at 4",  "level 0", "level 1", "level 2", "at 6",
                                      "at 7", "at 8", "at 9", "at 11", "at 12",   "at 13",   "at 14"};
    EXPECT_EQ(names(), expected);

    level[0]->destroy();  // the last collider in the list, "level 2", takes its place
    frames(1);
    // Entries 4 to 6 are the three boxes. With "level 0" gone, "level 2" holds its earlier place
    // in the list and so comes before "level 1".
    expected.erase(expected.begin() + 4, expected.begin() + 7);
    expected.insert(expected.begin() + 4, {"level 2", "level 1"});
    EXPECT_EQ(names(), expected);
}

TEST_F(Raycasts, DistanceCountsAlongAnUnnormalisedDirection) {
    ball("target", {0, 10, 0}, Motion::Static, false);
    // The direction has length 3, yet the distance is in world units: the ball at 10 is met at 10
    // - 0.5 = 9.5, not at a third of that. A ray of 9.4 ends just short of it.
    auto hits = cast({{0, 0, 0}, {0, 3, 0}}, 100);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-3f);
    EXPECT_TRUE(cast({{0, 0, 0}, {0, 1, 0}}, 9.4f).empty());
}

TEST_F(Raycasts, FollowTransformsMovedSinceTheLastStep) {
    GameObject& target = ball("target", {0, 0, 5}, Motion::Kinematic, true);
    frames(1);
    // No frame runs between the move and the cast. A pose left from the last step would give 4.5
    // instead of 7.5.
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
    // This frame lets the colliders join the world first, so the test covers leaving it rather
    // than never having entered. The three that leave stand in front of "kept", where the ray
    // would meet them if they remained.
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
    // The changed radius is announced with shapeChanged() before the next query.
    sphere.shapeChanged();
    auto grown = cast({{0, 0, 0}, {0, 0, 1}}, 20);
    ASSERT_EQ(grown.size(), 2u);
    // The added ball at 3 is the nearer hit, so the target is at index 1, met at 8 - 1 = 7 with
    // its new radius.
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
    // Only the destroyed objects are flushed here; no frame follows, so the query itself has to
    // leave both colliders out.
    scene.flushDestroyed();
    auto hits = cast({{0, 0, 0}, {0, 0, 1}}, 20);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(nameOf(hits[0]), "kept");
}

TEST_F(Raycasts, BadRaysGiveOneErrorAndNoHits) {
    ball("target", {0, 0, 5}, Motion::Static, false);
    // A direction of zero length and a negative length of ray. Each case has its own LogCapture,
    // so the counts start from zero, and the two counts together say that the only error is the
    // one naming the bad argument.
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
    // The capture starts after the ball is made, so the one error counted comes from the cast or
    // the frames after it. A cast and three frames must not repeat it.
    LogCapture log;
    EXPECT_TRUE(cast({{0, 0, 0}, {0, 0, 1}}, 20).empty());
    frames(3);
    EXPECT_EQ(log.count(LogLevel::Error, "'broken'"), 1);
    auto& sphere = *bad.getComponent<SphereCollider>();
    sphere.radius = 1;
    // Once given a usable radius the collider takes part again, and is met at 5 - 1 = 4.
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
    // Halving the parent's scale moves the child back to 5 and its radius to 0.5, hence 4.5. The
    // second cast must pick up both without a frame between.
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
    // The optional keeps its value in its own storage, so emplace() below builds the second world
    // at the address of the first.
    std::optional<PhysicsWorld> world(std::in_place);
    scene.addSystem(*world);
    GameObject& target = scene.createGameObject("target");
    target.transform().setPosition({0, 0, 5});
    target.addComponent<Rigidbody>().isKinematic = true;
    target.addComponent<SphereCollider>();
    ASSERT_EQ(Physics::raycastAll({{0, 0, 0}, {0, 0, 1}}, 20).size(), 1u);

    // The scene must let go of the world before it is destroyed, or it would be left holding a
    // system that no longer exists.
    scene.removeSystem(*world);
    world.reset();
    world.emplace();
    scene.addSystem(*world);
    // The target outlives the first world. Switching it off and on makes its collider join again,
    // this time in the second world.
    target.setActive(false);
    target.setActive(true);
    auto hits = Physics::raycastAll({{0, 0, 0}, {0, 0, 1}}, 20);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider.get(), target.getComponent<SphereCollider>());
    // Leaving must work in the new world too, not just joining.
    target.setActive(false);
    EXPECT_TRUE(Physics::raycastAll({{0, 0, 0}, {0, 0, 1}}, 20).empty());
    // The world is declared after the scene and so is destroyed before it; it has to be taken out
    // of the scene first.
    scene.removeSystem(*world);
}

}  // namespace
}  // namespace physics_test
