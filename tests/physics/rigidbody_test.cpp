/*
 * Puts balls and boxes into a scene, runs it frame by frame and checks where the bodies end up. A
 * change made through a rigidbody or a transform is carried into the simulation by a frame, so the
 * tests call frames() between making a change and checking its result. Fifty frames make one
 * second, 0.02 s each, and the times and distances expected here follow from that. Transforms tell
 * what the scene believes, while rays cast by topAt() tell where the collider really is, and
 * several tests compare the two.
 */
#include "engine/core/log.h"
#include "tests/physics/physics_fixture.h"
#include "tests/support/case_name.h"

namespace physics_test {
namespace {

class Bodies : public PhysicsTest {
protected:
    // Where a ray down the y axis through x, z first meets a collider.
    float topAt(float x, float z) {
        // Negative means no hit yet. The nearest hit is searched for by hand, so the order in
        // which raycastAll() returns hits does not matter.
        float best = -1;
        for (auto& hit : Physics::raycastAll({{x, 50, z}, {0, -1, 0}}, 100))
            if (best < 0 || hit.distance < best) best = hit.distance;
        // The ray starts at y 50, so a hit at distance 49.5 means a top at 0.5. A miss gives
        // -1000, far below the ray's reach of y -50, so it cannot pass for a height.
        return best < 0 ? -1000 : 50 - best;
    }
};

TEST_F(Bodies, FallUnderGravityAndRestOnTheGround) {
    ground();
    GameObject& falling = ball("ball", {0, 3, 0}, Motion::Dynamic, false);
    auto& body = *falling.getComponent<Rigidbody>();
    // After 0.2 s gravity gives about -1.96 units per second, clearly past the limit of -1.
    frames(10);
    EXPECT_LT(falling.transform().position().y, 3);
    EXPECT_LT(body.velocity().y, -1);
    frames(200);
    EXPECT_NEAR(falling.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(body.velocity().length(), 0, 0.05f);
}

TEST_F(Bodies, FreeFallFollowsStandardGravity) {
    GameObject& falling = ball("ball", {0, 100, 0}, Motion::Dynamic, false);
    frames(50);  // one second
    EXPECT_NEAR(falling.getComponent<Rigidbody>()->velocity().y, -9.81f, 0.05f);
    // The tolerance covers stepwise integration: updating speed before position in 50 steps of
    // 0.02 s falls about 5.00 units, where the exact formula gives 4.905.
    EXPECT_NEAR(falling.transform().position().y, 100 - 9.81f / 2, 0.2f);
}

TEST_F(Bodies, DynamicBodiesCollideWithEachOther) {
    ground();
    ball("lower", {0, 0.5f, 0}, Motion::Dynamic, false);
    GameObject& upper = ball("upper", {0.05f, 3, 0}, Motion::Dynamic, false);
    frames(20);
    EXPECT_GT(upper.transform().position().y, 1.2f);
}

TEST_F(Bodies, MoveRequestsWaitForTheNextStep) {
    for (Motion motion : {Motion::Kinematic, Motion::Dynamic}) {
        SCOPED_TRACE(motion == Motion::Kinematic ? "kinematic" : "dynamic");
        GameObject& go = ball("mover", {0, 0, 0}, motion, false);
        auto& body = *go.getComponent<Rigidbody>();
        body.useGravity = false;
        frames(1);
        body.movePosition({4, 5, 6});
        // Until a frame has run, neither the transform nor the collider may have moved, hence the
        // check of both.
        EXPECT_EQ(go.transform().position(), Vec3(0, 0, 0));
        EXPECT_NEAR(topAt(0, 0), 0.5f, 1e-3f);
        frames(1);
        EXPECT_NEAR(distance(go.transform().position(), {4, 5, 6}), 0, 1e-4f);
        EXPECT_NEAR(topAt(4, 6), 5.5f, 1e-3f);
        EXPECT_FALSE(body.pendingMove());
        // Without this the second pass could find the first ball still at (4, 5, 6), and the ray
        // there would hit even if the new ball had not moved.
        go.destroy();
        frames(1);
    }
}

TEST_F(Bodies, RigidbodyWithoutColliderStillMoves) {
    GameObject& figure = scene.createGameObject("figure");
    auto& body = figure.addComponent<Rigidbody>();
    body.isKinematic = true;
    body.movePosition({1, 2, 3});
    frames(1);
    // With no collider there is nothing for a ray to hit, so the transform alone shows that the
    // request was carried out.
    EXPECT_EQ(figure.transform().position(), Vec3(1, 2, 3));
}

TEST_F(Bodies, SetVelocityIsAppliedAndStoredBack) {
    GameObject& go = ball("shot", {0, 0, 0}, Motion::Dynamic, false);
    auto& body = *go.getComponent<Rigidbody>();
    body.useGravity = false;
    body.setVelocity({2, 0, 0});
    frames(50);
    // Two units per second for 50 frames of 0.02 s is 2 units. The narrow tolerance on the speed
    // below also rules out noticeable damping.
    EXPECT_NEAR(go.transform().position().x, 2, 0.05f);
    EXPECT_NEAR(distance(body.velocity(), {2, 0, 0}), 0, 1e-3f);
    EXPECT_FALSE(body.velocityDirty());
}

// One row of the table: `moves` expects the crate to end more than 0.5 from its start, and `turns`
// expects its rotation to differ by more than 5 from the tilted start.
struct ConstraintCase {
    const char* name;
    RigidbodyConstraints constraints;
    bool moves;
    bool turns;
};

class Constraints : public Bodies, public ::testing::WithParamInterface<ConstraintCase> {};

// A tilted box dropped onto the ground topples unless rotation is frozen.
TEST_P(Constraints, LimitWhatTheBodyMayDo) {
    const ConstraintCase& c = GetParam();
    ground();
    GameObject& crate = box("crate", {0, 2, 0}, {1, 1, 1}, Motion::Dynamic);
    crate.transform().setEulerAngles({0, 0, 30});
    // Taken after the tilt, so that turning is measured from the dropped pose and the 30 degrees
    // themselves do not count.
    Quat start = crate.transform().rotation();
    auto& body = *crate.getComponent<Rigidbody>();
    body.setConstraints(c.constraints);
    body.setVelocity({1, 0, 0});
    frames(100);
    Vec3 p = crate.transform().position();
    // Falling alone is enough to count as moving: tilted by 30 degrees, the unit box reaches 0.68
    // below its centre, so from y 2 it drops about 1.3 before touching the ground.
    EXPECT_EQ(distance(p, {0, 2, 0}) > 0.5f, c.moves) << p;
    EXPECT_EQ(angleBetween(crate.transform().rotation(), start) > 5, c.turns);
    // The crate was given a speed of 1 along x, so an exact zero shows that full freezing discards
    // a velocity and does not merely hide its effect.
    if (!c.moves) {
        EXPECT_EQ(body.velocity(), Vec3(0, 0, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, Constraints,
                         ::testing::Values(ConstraintCase{"None", RigidbodyConstraints::None, true, true},
                                           ConstraintCase{"FreezeRotation", RigidbodyConstraints::FreezeRotation, true,
                                                          false},
                                           ConstraintCase{"FreezeAll", RigidbodyConstraints::FreezeAll, false, false}),
                         test_support::CaseName());

TEST_F(Bodies, FrozenBodiesStillTakeMoveRequests) {
    GameObject& go = ball("frozen", {0, 0, 0}, Motion::Dynamic, false);
    auto& body = *go.getComponent<Rigidbody>();
    body.setConstraints(RigidbodyConstraints::FreezeAll);
    frames(5);
    EXPECT_EQ(go.transform().position(), Vec3(0, 0, 0));
    body.movePosition({0, 3, 0});
    // Several frames, not one: the body must reach the requested height and then stay there
    // without falling.
    frames(5);
    EXPECT_NEAR(distance(go.transform().position(), {0, 3, 0}), 0, 1e-5f);
}

// A heavier ball pushes a resting one harder.
TEST_F(Bodies, MassChangesApply) {
    // Returns the speed that b gains along x when a, with the given mass, runs into it. The balls
    // touch at centre distance 1, so a covers the free gap of 1 in about 10 frames, and the
    // remaining 20 leave time for the push.
    auto pushed = [&](float mass) {
        GameObject& a = ball("a", {-2, 20, 0}, Motion::Dynamic, false);
        GameObject& b = ball("b", {0, 20, 0}, Motion::Dynamic, false);
        for (GameObject* go : {&a, &b}) go->getComponent<Rigidbody>()->setUseGravity(false);
        // The mass is changed only after a frame, so the new value has to reach a body that is
        // already being simulated.
        frames(1);
        a.getComponent<Rigidbody>()->setMass(mass);
        a.getComponent<Rigidbody>()->setVelocity({5, 0, 0});
        frames(30);
        float speed = b.getComponent<Rigidbody>()->velocity().x;
        a.destroy();
        b.destroy();
        frames(1);
        return speed;
    };
    // The two calls may run in either order, which is harmless because each removes its balls
    // before returning. If b weighs 1 and nothing bounces, the speeds are 50/11, about 4.5, and
    // 5/2, so they differ by about 2.
    EXPECT_GT(pushed(10), pushed(1) + 1);
}

TEST_F(Bodies, SwitchingToKinematicStopsTheFall) {
    GameObject& go = ball("ball", {0, 10, 0}, Motion::Dynamic, false);
    auto& body = *go.getComponent<Rigidbody>();
    frames(10);
    // By now the ball falls at almost 2 units per second. Had it kept that speed, the ten frames
    // below would lower it by about 0.4.
    body.setKinematic(true);
    frames(1);
    float y = go.transform().position().y;
    frames(10);
    EXPECT_EQ(go.transform().position().y, y);
    body.setKinematic(false);
    frames(10);
    EXPECT_LT(go.transform().position().y, y);
}

TEST_F(Bodies, BadMassIsReportedOnce) {
    LogCapture log;
    GameObject& go = ball("weightless", {0, 10, 0}, Motion::Dynamic, false);
    // Bullet treats a body of mass zero as static, so the fall checked below shows that the bad
    // value was not handed on as it is. The mass stays bad for all ten frames, yet one message is
    // allowed.
    go.getComponent<Rigidbody>()->mass = 0;
    frames(10);
    EXPECT_EQ(log.count(LogLevel::Error, "'weightless'"), 1);
    EXPECT_LT(go.transform().position().y, 10);
}

TEST_F(Bodies, ReparentingKeepsBodyAndTransformInStep) {
    GameObject& go = ball("ball", {0, 10, 0}, Motion::Dynamic, false);
    GameObject& holder = scene.createGameObject("holder");
    holder.transform().setPosition({5, 0, 0});
    holder.transform().setEulerAngles({0, 90, 0});
    frames(10);

    Vec3 before = go.transform().position();
    // By default the world pose is kept and the local one recomputed, so joining a moved and
    // turned parent must not shift the ball.
    go.transform().setParent(&holder.transform());
    EXPECT_NEAR(distance(go.transform().position(), before), 0, 1e-4f);
    frames(1);
    EXPECT_LT(go.transform().position().y, before.y);
    EXPECT_NEAR(go.transform().position().x, 0, 1e-4f);

    go.transform().setParent(&holder.transform(), false);  // now the local pose counts
    // The holder's quarter turn about y points local z along world x, so 3 along z becomes 5 + 3 =
    // 8 along x.
    go.transform().setLocalPosition({0, 20, 3});           // world (8, 20, 0)
    frames(1);
    Vec3 p = go.transform().position();
    EXPECT_NEAR(p.x, 8, 1e-3f);
    EXPECT_LT(p.y, 20);
    // The ray finds the collider where the transform says the ball is, so the new pose has reached
    // the simulation and not just the scene.
    EXPECT_NEAR(topAt(8, 0), p.y + 0.5f, 1e-3f);

    // The local offset still gives 3 along x, so moving the holder from x 5 to 0 takes the ball
    // from 8 to 3.
    holder.transform().setPosition({0, 0, 0});  // the parent carries the body along
    frames(1);
    EXPECT_NEAR(go.transform().position().x, 3, 1e-3f);
    EXPECT_NEAR(topAt(3, 0), go.transform().position().y + 0.5f, 1e-3f);
}

TEST_F(Bodies, KinematicAndStaticCollidersFollowTheirTransforms) {
    GameObject& kinematic = ball("kinematic", {0, 0, 0}, Motion::Kinematic, false);
    GameObject& still = box("static", {5, 0, 0}, {1, 1, 1}, Motion::Static);
    frames(200);  // long enough to fall asleep
    kinematic.transform().setPosition({0, 2, 0});
    still.transform().setPosition({5, 3, 0});
    // One frame must be enough even after the long rest, although the transforms were written
    // directly and no move was requested.
    frames(1);
    EXPECT_NEAR(topAt(0, 0), 2.5f, 1e-3f);
    EXPECT_NEAR(topAt(5, 0), 3.5f, 1e-3f);
}

TEST_F(Bodies, KinematicBodiesPushDynamicOnes) {
    GameObject& pusher = box("pusher", {-2, 0, 0}, {1, 1, 1}, Motion::Kinematic);
    GameObject& crate = box("crate", {0, 0, 0}, {1, 1, 1}, Motion::Dynamic);
    crate.getComponent<Rigidbody>()->setUseGravity(false);
    // The crate lies idle for a long time first, so the pusher has to set a resting body in
    // motion.
    frames(200);
    for (int i = 0; i < 50; ++i) {
        pusher.getComponent<Rigidbody>()->movePosition(pusher.transform().position() + Vec3{0.05f, 0, 0});
        frames(1);
    }
    // The pusher travels 50 times 0.05, from -2 to 0.5. With half a unit of box on either side,
    // the crate's centre is driven to about 1.5.
    EXPECT_GT(crate.transform().position().x, 1);
}

}  // namespace
}  // namespace physics_test
