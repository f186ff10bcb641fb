/*
 * Moves triggers and solid colliders in and out of each other and checks who is told about it.
 * listen() makes an object write down what it hears, as "listener<-other", and takeEnters() hands
 * over the entries since the last call, so each check covers just the frames in between. A new
 * overlap has to be reported once to each listening side, and again only after the pair has parted
 * or one side has left and rejoined. The later tests disturb delivery itself, with listeners that
 * destroy objects or throw.
 */
#include <algorithm>
#include <stdexcept>
#include "engine/core/log.h"
#include "tests/physics/physics_fixture.h"
#include "tests/support/case_name.h"

namespace physics_test {
namespace {

using Journal = std::vector<std::string>;

// For tests in which both sides listen and the order of delivery is not the point. Where order
// matters, the journal is compared unsorted.
Journal sorted(Journal j) {
    std::sort(j.begin(), j.end());
    return j;
}

class TriggerEvents : public PhysicsTest {};

// Throws on each enter it receives, to show that one listener's failure stays its own.
class Faulty : public Behaviour, public TriggerListener {
    ENGINE_COMPONENT(Faulty)
public:
    void onTriggerEnter(Collider&) override { throw std::runtime_error("no ball left"); }
};

TEST_F(TriggerEvents, OneEnterPerOverlapAndANewOneAfterSeparation) {
    GameObject& zone = ball("zone", {0, 0, 0}, Motion::Kinematic, true);
    GameObject& visitor = ball("visitor", {3, 0, 0}, Motion::Kinematic, false);
    listen(zone);
    listen(visitor);
    frames(2);
    EXPECT_TRUE(takeEnters().empty());

    // Balls of radius 0.5 overlap when their centres are less than 1 apart, so 0.8 starts an
    // overlap.
    visitor.transform().setPosition({0.8f, 0, 0});
    frames(1);
    EXPECT_EQ(sorted(takeEnters()), (Journal{"visitor<-zone", "zone<-visitor"}));
    visitor.transform().setPosition({0.6f, 0, 0});  // still overlapping, moved
    frames(5);
    EXPECT_TRUE(takeEnters().empty());

    visitor.transform().setPosition({1.05f, 0, 0});  // bounds overlap, shapes do not
    frames(1);
    // At 1.05 the pair counted as separated, so coming back to 0.9 has to give a fresh enter on
    // both sides.
    visitor.transform().setPosition({0.9f, 0, 0});
    frames(1);
    EXPECT_EQ(sorted(takeEnters()), (Journal{"visitor<-zone", "zone<-visitor"}));

    visitor.transform().setPosition({5, 0, 0});
    frames(1);
    // The centres coincide here, which leaves no direction between them, and the overlap must
    // still be found.
    visitor.transform().setPosition({0, 0, 0});
    frames(1);
    EXPECT_EQ(sorted(takeEnters()), (Journal{"visitor<-zone", "zone<-visitor"}));
}

struct PairCase {
    const char* name;
    Motion first;
    bool firstTrigger;
    Motion second;
    bool secondTrigger;
    bool reported;
};

class TriggerPairs : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// The second body is placed overlapping the first after a frame apart, so
// the pair starts to overlap while both already take part.
TEST_P(TriggerPairs, BothSidesHearOfANewOverlapWhenATriggerIsInvolved) {
    const PairCase& c = GetParam();
    GameObject& a = ball("a", {0, 0, 0}, c.first, c.firstTrigger);
    GameObject& b = ball("b", {0, 10, 0}, c.second, c.secondTrigger);
    for (GameObject* go : {&a, &b}) {
        listen(go == &a ? a : b);
        // Static balls have no rigidbody, hence the check. Without gravity a dynamic ball stays at
        // its place, so the overlap comes from the move below and nothing else.
        if (auto* body = go->getComponent<Rigidbody>()) body->useGravity = false;
    }
    frames(1);
    b.transform().setPosition({0.5f, 0, 0});
    frames(1);
    Journal expected = c.reported ? Journal{"a<-b", "b<-a"} : Journal{};
    EXPECT_EQ(sorted(takeEnters()), expected);
    // The pair is given more frames without being moved by the test, and no second report may come
    // of it.
    frames(3);
    EXPECT_TRUE(takeEnters().empty());
}

// Under Bullet's default filters, static and kinematic bodies do not collide among themselves. The
// first four rows are just such pairs, and they must be reported all the same because a trigger
// takes part.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TriggerPairs,
    ::testing::Values(PairCase{"KinematicTriggers", Motion::Kinematic, true, Motion::Kinematic, true, true},
                      PairCase{"StaticTriggers", Motion::Static, true, Motion::Static, true, true},
                      PairCase{"TriggerAndStaticSolid", Motion::Kinematic, true, Motion::Static, false, true},
                      PairCase{"StaticTriggerAndKinematicSolid", Motion::Static, true, Motion::Kinematic, false, true},
                      PairCase{"TriggerAndDynamicSolid", Motion::Static, true, Motion::Dynamic, false, true},
                      PairCase{"DynamicTriggerAndStaticSolid", Motion::Static, false, Motion::Dynamic, true, true},
                      PairCase{"SolidsOnly", Motion::Kinematic, false, Motion::Dynamic, false, false}),
    test_support::CaseName());

TEST_F(TriggerEvents, DynamicBallFallingIntoAStaticTriggerIsReportedOnce) {
    ground();
    GameObject& zone = box("zone", {0, 1, 0}, {2, 1, 2}, Motion::Static, true);
    listen(zone);
    ball("falling", {0, 4, 0}, Motion::Dynamic, false);
    // Three seconds, far more than the fall takes. The zone spans y 0.5 to 1.5 and the ball comes
    // to rest at about 0.5, still inside it, so the long stay must not add reports.
    frames(150);
    EXPECT_EQ(takeEnters(), (Journal{"zone<-falling"}));
}

// Disables the other collider when told, as a popping ball would.
class Popper : public Behaviour, public TriggerListener {
    ENGINE_COMPONENT(Popper)
public:
    void onTriggerEnter(Collider& other) override {
        // The object is still reached through `other` after this, so disabling a collider must
        // leave it usable within the callback.
        other.setEnabled(false);
        other.gameObject().destroy();
    }
};

// Bullet lists each pair in the order its colliders joined the world, and
// the first side is told first: "early" hears of the popper before being
// popped, "late" is popped before it could hear.
TEST_F(TriggerEvents, ListenersMayDisableAndDestroyDuringDelivery) {
    // The order of creation matters here: early, popper and late join the world in this order, and
    // the expected journal depends on it.
    GameObject& early = ball("early", {-5, 0, 0}, Motion::Static, true);
    GameObject& popper = ball("popper", {0, 0, 0}, Motion::Kinematic, true);
    popper.addComponent<Popper>();
    GameObject& late = ball("late", {5, 0, 0}, Motion::Kinematic, true);
    listen(early);
    listen(late);
    frames(1);
    early.transform().setPosition({-0.5f, 0, 0});
    late.transform().setPosition({0.5f, 0, 0});
    frames(1);
    EXPECT_EQ(takeEnters(), (Journal{"early<-popper"}));
    EXPECT_EQ(scene.find("early"), nullptr);
    EXPECT_EQ(scene.find("late"), nullptr);
    frames(1);
    // The ray runs along x through all three places, so a collider left behind by either popped
    // ball would add a second hit.
    EXPECT_TRUE(Physics::raycastAll({{-5, 0, 0}, {1, 0, 0}}, 10).size() == 1);
}

TEST_F(TriggerEvents, DisabledOrInactiveCollidersTakeNoPartAndRejoinWithANewEnter) {
    // Unlike the pairs above, these two overlap from the very first frame, and that counts as an
    // enter as well.
    GameObject& zone = ball("zone", {0, 0, 0}, Motion::Static, true);
    GameObject& visitor = ball("visitor", {0.5f, 0, 0}, Motion::Kinematic, false);
    listen(zone);
    frames(1);
    EXPECT_EQ(takeEnters(), (Journal{"zone<-visitor"}));

    auto* collider = visitor.getComponent<SphereCollider>();
    collider->setEnabled(false);
    frames(2);
    // The visitor has not moved, so the new enter comes from rejoining alone. The check below
    // covers the disabled frames too, and its single entry shows that they were silent.
    collider->setEnabled(true);
    frames(1);
    EXPECT_EQ(takeEnters(), (Journal{"zone<-visitor"}));

    visitor.setActive(false);
    frames(2);
    EXPECT_TRUE(takeEnters().empty());
    visitor.setActive(true);
    frames(1);
    EXPECT_EQ(takeEnters(), (Journal{"zone<-visitor"}));
}

TEST_F(TriggerEvents, DestroyedColliderNoLongerReports) {
    GameObject& zone = ball("zone", {0, 0, 0}, Motion::Static, true);
    GameObject& visitor = ball("visitor", {5, 0, 0}, Motion::Kinematic, true);
    listen(zone);
    frames(1);
    visitor.destroy();
    // The visitor is moved into the zone after destroy() but before the next frame, so the
    // reference must still be usable here while the collider no longer counts.
    visitor.transform().setPosition({0.5f, 0, 0});
    frames(3);
    EXPECT_TRUE(takeEnters().empty());
}

TEST_F(TriggerEvents, ChildrenOfAMovingFigureMeetAStaticTrigger) {
    // The zone is 0.5 thick and spans z 4.75 to 5.25. Parts of radius 0.3 touch it from about z
    // 4.45 and have left it by 5.55.
    GameObject& zone = box("zone", {0, 0, 5}, {4, 4, 0.5f}, Motion::Static, true);
    listen(zone);
    GameObject& figure = scene.createGameObject("figure");
    for (float x : {-1.0f, 1.0f}) {
        GameObject& part = ball(x < 0 ? "left" : "right", {x, 0, 0}, Motion::Kinematic, true, 0.3f);
        part.transform().setParent(&figure.transform());
    }
    for (int i = 0; i < 60; ++i) {
        // Only the parent is moved, 6 units in all, so the parts pass right through the zone.
        // Steps of 0.1 are small beside its thickness and cannot jump over it.
        figure.transform().translate({0, 0, 0.1f});
        frames(1);
    }
    EXPECT_EQ(sorted(takeEnters()), (Journal{"zone<-left", "zone<-right"}));
}

// The failing listener comes first on its object; the one after it still hears.
TEST_F(TriggerEvents, AFailingListenerIsLoggedOnceAndTheOthersStillHear) {
    GameObject& zone = ball("zone", {0, 0, 0}, Motion::Kinematic, true);
    GameObject& visitor = ball("visitor", {3, 0, 0}, Motion::Kinematic, false);
    zone.addComponent<Faulty>();
    listen(zone);
    listen(visitor);
    LogCapture log;
    // Two separate enters make the listener fail twice, which is what puts the single log entry to
    // the test.
    for (int i = 0; i < 2; ++i) {
        visitor.transform().setPosition({0.5f, 0, 0});
        frames(1);
        EXPECT_EQ(sorted(takeEnters()), (Journal{"visitor<-zone", "zone<-visitor"}));
        visitor.transform().setPosition({3, 0, 0});
        frames(1);
    }
    // Counts errors of any text first, so a second failure logged in other words would be noticed
    // too.
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "Faulty.onTriggerEnter() on zone failed: no ball left"), 1);
}

}  // namespace
}  // namespace physics_test
