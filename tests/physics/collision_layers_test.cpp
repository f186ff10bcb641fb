// The pairing table: layers told apart never meet, the rest do, and a
// change of a collider's layer or of the table holds from the next step.
#include <algorithm>
#include "engine/core/log.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

class CollisionLayers : public PhysicsTest {
protected:
    // Sorted because the tests do not depend on which of the two objects hears of the contact
    // first. Taking the entries also empties the journal, so each call returns only what is new.
    std::vector<std::string> sortedEnters() {
        auto j = takeEnters();
        std::sort(j.begin(), j.end());
        return j;
    }
    // Two overlapping kinematic triggers on `layerA` and `layerB`, after a
    // frame apart.
    void meet(int layerA, int layerB) {
        a = &ball("a", {0, 0, 0}, Motion::Kinematic, true);
        b = &ball("b", {0, 10, 0}, Motion::Kinematic, true);
        // The layers are set before the first frame, so the balls never take a step on another
        // layer.
        a->getComponent<SphereCollider>()->layer = layerA;
        b->getComponent<SphereCollider>()->layer = layerB;
        listen(*a);
        listen(*b);
        frames(1);
        // Two radii of 0.5 reach 1 unit, so at a distance of 0.5 the balls overlap; before the
        // move they were 10 apart.
        b->transform().setPosition({0.5f, 0, 0});
        frames(1);
    }
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    const std::vector<std::string> both{"a<-b", "b<-a"};
};

TEST_F(CollisionLayers, LayersToldApartNeverMeetOthersDo) {
    world.setLayersCollide(1, 1, false);
    world.setLayersCollide(1, 2, false);
    // Set as (1, 2) and asked as (2, 1): the table does not care about the order. The next line
    // shows that a pair nobody has changed does collide.
    EXPECT_FALSE(world.layersCollide(2, 1));
    EXPECT_TRUE(world.layersCollide(2, 2));
    meet(1, 1);
    EXPECT_TRUE(sortedEnters().empty());
    // Nothing moves here; the balls already overlap, and the change of layer alone makes them meet
    // on the next step.
    b->getComponent<SphereCollider>()->layer = 0;  // layer 0 meets layer 1
    frames(1);
    EXPECT_EQ(sortedEnters(), both);
}

TEST_F(CollisionLayers, ATableChangeHoldsFromTheNextStep) {
    meet(3, 4);
    EXPECT_EQ(sortedEnters(), both);
    world.setLayersCollide(4, 3, false);
    frames(1);
    // Parting the balls and bringing them back would normally count as a new meeting, so the empty
    // journal below is due to the table and not to a contact that merely went on.
    b->transform().setPosition({5, 0, 0});
    frames(1);
    b->transform().setPosition({0.5f, 0, 0});
    frames(1);
    EXPECT_TRUE(sortedEnters().empty());
    // Switched on while the balls lie inside each other: they enter without having to part first.
    world.setLayersCollide(3, 4, true);
    frames(1);
    EXPECT_EQ(sortedEnters(), both);
}

TEST_F(CollisionLayers, RaysHitEveryLayer) {
    // Layer 5 is told apart from layer 0, the very change that keeps bodies from meeting, and the
    // ray must still report the ball.
    world.setLayersCollide(5, 0, false);
    GameObject& target = ball("target", {0, 0, 5}, Motion::Static, true);
    target.getComponent<SphereCollider>()->layer = 5;
    frames(1);
    auto hits = world.raycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, target.getComponent<SphereCollider>());
}

TEST_F(CollisionLayers, OutOfRangeLayersAreReportedAndAColliderOnOneMeetsAsLayerZero) {
    // Only layers 0 and 1 are told apart. The ball on layer 40 is treated as being on 0, so it
    // passes through the one on layer 1; on a layer of its own it would have met it.
    world.setLayersCollide(1, 0, false);
    LogCapture log;
    meet(40, 1);
    EXPECT_TRUE(sortedEnters().empty());
    EXPECT_EQ(log.count(LogLevel::Error, "'a': layer must be 0 to 31, got 40"), 1);
    world.setLayersCollide(-1, 0, false);
    EXPECT_EQ(log.count(LogLevel::Error, "setLayersCollide(): layers must be 0 to 31, got -1 and 0"), 1);
    // A question about a layer outside the table is answered with false.
    EXPECT_FALSE(world.layersCollide(-1, 0));
}

}  // namespace
}  // namespace physics_test
