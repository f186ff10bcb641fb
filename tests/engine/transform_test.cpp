/*
 * Checks how a transform's local pose, its parent's pose and its world pose depend on each other,
 * through moving, reparenting, looking, turning and reading angles back. A test builds a short
 * chain of objects in the fixture's scene, sets one side of the relation and reads the other.
 * Angles are in degrees, with forward along +z, right along +x and up along +y. Positions and axes
 * are compared component by component, rotations by where they take two axes, and angles modulo a
 * full turn. Tables of named cases drive the tests that repeat one check over many poses.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "tests/support/case_name.h"

using namespace engine;

namespace {

// For lengths and for components of unit axes, where the world poses pass through several float
// operations.
constexpr float EPS = 1e-4f;
// Degrees; Euler angles are read back from float quaternions.
constexpr float ANGLE_EPS = 1e-3f;

void expectNear(Vec3 actual, Vec3 expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, EPS) << what << " " << actual;
    EXPECT_NEAR(actual.y, expected.y, EPS) << what << " " << actual;
    EXPECT_NEAR(actual.z, expected.z, EPS) << what << " " << actual;
}

// Each angle in [0, 360) and, modulo a full turn, the expected one.
void expectAngles(Vec3 read, Vec3 expected, const std::string& what = "") {
    // The range is checked apart from the value, because the comparison by deltaAngle would also
    // accept -30 where 330 is expected.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(read[axis], 0.0f) << what << " " << read;
        EXPECT_LT(read[axis], 360.0f) << what << " " << read;
        // Measures the shorter way round: 359.9999 read where 0 is expected counts as 0.0001 off,
        // not as almost 360.
        EXPECT_NEAR(mathf::deltaAngle(read[axis], expected[axis]), 0, ANGLE_EPS)
            << what << " axis " << axis << " read " << read << " expected " << expected;
    }
}

// Same rotation: the same image of the forward and up axes.
void expectSameRotation(Quat actual, Quat expected, const std::string& what = "") {
    // A quaternion and its negative are the same rotation, so comparing their components could
    // fail wrongly. Two axes are enough, as they fix the third.
    expectNear(actual * Vec3::forward(), expected * Vec3::forward(), what + " forward");
    expectNear(actual * Vec3::up(), expected * Vec3::up(), what + " up");
}

class TransformTest : public ::testing::Test {
protected:
    // With no parent the object goes to the root. The scene owns it, so the reference is good for
    // the length of the test.
    Transform& make(const char* name, Transform* parent = nullptr) {
        return scene.createGameObject(name, parent).transform();
    }
    Scene scene;
};

TEST_F(TransformTest, WorldPoseComposesPositionRotationAndScaleDownTheHierarchy) {
    Transform& parent = make("parent");
    parent.setLocalPosition({1, 2, 3});
    parent.setLocalEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    Transform& child = make("child", &parent);
    // In the world: {1, 0, 0} is doubled to {2, 0, 0}, turned to {0, 0, -2} and moved by {1, 2,
    // 3}, which gives {1, 2, 1}.
    child.setLocalPosition({1, 0, 0});
    child.setLocalEulerAngles({30, 0, 0});
    Transform& grandchild = make("grandchild", &child);
    grandchild.setLocalPosition({0, 0, 1});

    // A quarter turn about y takes +x to -z; the parent's scale doubles the offset.
    expectNear(child.position(), {1, 2, 1});
    // The child's pitch is applied before the parent's yaw, the same order as in Euler angles, so
    // the two combine into one triple.
    expectSameRotation(child.rotation(), Quat::euler({30, 90, 0}));
    // The offset of 1 becomes 2 through the scale two levels up, and is turned by the child's
    // world rotation.
    expectNear(grandchild.position(), child.position() + child.rotation() * Vec3{0, 0, 2});
    expectNear(child.transformPoint({0, 0, 1}), grandchild.position());
    // The inverse has to undo the inherited scale as well, back to 1.
    expectNear(child.inverseTransformPoint(grandchild.position()), {0, 0, 1});

    child.setPosition({5, 5, 5});
    expectNear(child.position(), {5, 5, 5});
    // A world position is stored as a local one, so it must agree with the parent's own
    // conversion.
    expectNear(child.localPosition(), parent.inverseTransformPoint({5, 5, 5}));
    child.setRotation(Quat::euler({0, 45, 0}));
    // The parent already turns by 90, so a world yaw of 45 needs a local yaw of 45 - 90 = -45.
    expectSameRotation(child.localRotation(), Quat::euler({0, -45, 0}));
}

TEST_F(TransformTest, MovingAParentMovesItsSubtree) {
    Transform& parent = make("parent");
    Transform& child = make("child", &parent);
    Transform& grandchild = make("grandchild", &child);
    grandchild.setLocalPosition({0, 1, 0});
    expectNear(grandchild.position(), {0, 1, 0});
    // Taken after the world position was read, so a rise below comes from the parent's move.
    uint32_t version = grandchild.worldVersion();

    parent.setPosition({10, 0, 0});
    // The version rises two levels below the change, before the new position is asked for.
    EXPECT_GT(grandchild.worldVersion(), version);
    expectNear(grandchild.position(), {10, 1, 0});
    // The parent stays at {10, 0, 0} and only the offset of the grandchild turns with it.
    parent.setEulerAngles({0, 0, 90});
    // Rolling a quarter turn about +z takes +y to -x.
    expectNear(grandchild.position(), {9, 0, 0});
    // The world pose changed twice, but what is stored for the grandchild did not.
    expectNear(grandchild.localPosition(), {0, 1, 0});
}

struct ReparentCase {
    const char* name;
    bool toNewParent;  // otherwise back to the root
    // True keeps the world pose and recomputes the local one; false does the reverse.
    bool worldPositionStays;
};

class ReparentTest : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, KeepsTheWorldOrTheLocalPose) {
    const ReparentCase& c = GetParam();
    Transform& oldParent = make("old");
    oldParent.setLocalPosition({0, 0, 4});
    oldParent.setLocalEulerAngles({0, 90, 0});
    Transform& newParent = make("new");
    newParent.setLocalPosition({-3, 1, 0});
    newParent.setLocalEulerAngles({20, -60, 10});
    // An uneven scale, so keeping the world position needs a division by a different factor on
    // each axis. The scale of the moved object is not compared here.
    newParent.setLocalScale({2, 4, 0.5f});
    Transform& t = make("moved", &oldParent);
    t.setLocalPosition({1, 2, 3});
    t.setLocalEulerAngles({10, 20, 30});
    // Both poses are noted before the move, since either one may be the one to keep.
    Vec3 worldPosition = t.position();
    Quat worldRotation = t.rotation();
    Vec3 localPosition = t.localPosition();
    Quat localRotation = t.localRotation();

    Transform* target = c.toNewParent ? &newParent : nullptr;
    t.setParent(target, c.worldPositionStays);

    EXPECT_EQ(t.parent(), target);
    EXPECT_EQ(oldParent.childCount(), 0);
    // A moved object goes to the end of its new list, whether that is the parent's children or the
    // scene's roots.
    if (c.toNewParent)
        EXPECT_EQ(newParent.child(0), &t);
    else
        EXPECT_EQ(scene.roots().back(), &t);
    if (c.worldPositionStays) {
        expectNear(t.position(), worldPosition, "position");
        expectSameRotation(t.rotation(), worldRotation, "rotation");
    } else {
        expectNear(t.localPosition(), localPosition, "local position");
        expectSameRotation(t.localRotation(), localRotation, "local rotation");
        // With the local pose kept, the world position is the old local one seen from the new
        // parent; at the root the two are the same.
        Vec3 parentPosition = target ? target->transformPoint(localPosition) : localPosition;
        expectNear(t.position(), parentPosition, "position");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReparentTest,
                         ::testing::Values(ReparentCase{"ToParentKeepingWorld", true, true},
                                           ReparentCase{"ToParentKeepingLocal", true, false},
                                           ReparentCase{"ToRootKeepingWorld", false, true},
                                           ReparentCase{"ToRootKeepingLocal", false, false}),
                         test_support::CaseName());

TEST_F(TransformTest, ReparentingKeepsTheWorldScaleUnderAScaledParent) {
    Transform& parent = make("parent");
    parent.setLocalScale({2, 4, 0.5f});
    Transform& t = make("t");
    t.setLocalScale({3, 3, 3});
    t.setParent(&parent, true);
    expectNear(t.lossyScale(), {3, 3, 3});
    // The local scale makes up for the parent's on each axis: 3 / 2 = 1.5, 3 / 4 = 0.75 and 3 /
    // 0.5 = 6.
    expectNear(t.localScale(), {1.5f, 0.75f, 6});
}

TEST_F(TransformTest, ParentingUnderItsOwnDescendantIsRefused) {
    Transform& a = make("a");
    Transform& b = make("b", &a);
    LogCapture log;
    // Accepting this would close a loop, a under b under a, and a walk up the parents would not
    // end. The hierarchy has to stay as it was.
    a.setParent(&b);
    EXPECT_EQ(log.count(LogLevel::Error, "descendant"), 1);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

struct LookCase {
    const char* name;
    // Relative to the looker, which the test places away from the origin.
    Vec3 target;
    Vec3 worldUp;
    Vec3 expectedEuler;
};

class LookAtTest : public TransformTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookAtTest, TurnsForwardTowardsTheTargetWithUpTowardsWorldUp) {
    const LookCase& c = GetParam();
    Transform& parent = make("parent");
    // A tilt on three axes: the wanted world rotation must be converted into the parent's frame,
    // or the looker would face elsewhere.
    parent.setLocalEulerAngles({15, 70, -25});
    Transform& t = make("looker", &parent);
    parent.setPosition({1, 1, 1});
    t.setPosition({1, 1, 1});
    // The target is shifted by the looker's own position, so the direction to it is exactly
    // c.target.
    t.lookAt(c.target + Vec3{1, 1, 1}, c.worldUp);
    expectNear(t.forward(), c.target.normalized(), "forward");
    EXPECT_NEAR(dot(t.right(), c.worldUp), 0, EPS) << "the right axis stays level";
    // A level right axis also allows the upside-down pose; this rules it out.
    EXPECT_GT(dot(t.up(), c.worldUp), 0) << t.up();
    expectSameRotation(t.rotation(), Quat::euler(c.expectedEuler));
}

// Positive pitch looks down, so UpAndLeft reads -45, with a yaw of 270 for facing -x. In the last
// case a roll of -90 takes the up axis from +y to +x.
INSTANTIATE_TEST_SUITE_P(Cases, LookAtTest,
                         ::testing::Values(LookCase{"Ahead", {0, 0, 5}, Vec3::up(), {0, 0, 0}},
                                           LookCase{"Right", {3, 0, 0}, Vec3::up(), {0, 90, 0}},
                                           LookCase{"Behind", {0, 0, -2}, Vec3::up(), {0, 180, 0}},
                                           LookCase{"UpAndLeft", {-1, 1, 0}, Vec3::up(), {-45, 270, 0}},
                                           LookCase{"AheadWithRightAsUp", {0, 0, 1}, Vec3::right(), {0, 0, -90}}),
                         test_support::CaseName());

TEST_F(TransformTest, LookingStraightAlongWorldUpStillFacesTheTarget) {
    Transform& t = make("t");
    // The direction is parallel to world up, so no right axis follows from the two. Only the
    // facing and the right angles between the axes are checked, not a particular roll.
    for (Vec3 target : {Vec3{0, 5, 0}, Vec3{0, -5, 0}}) {
        t.lookAt(target);
        expectNear(t.forward(), target.normalized());
        EXPECT_NEAR(dot(t.right(), t.forward()), 0, EPS);
        EXPECT_NEAR(dot(t.up(), t.forward()), 0, EPS);
    }
}

TEST_F(TransformTest, LookingAtItsOwnPositionChangesNothing) {
    Transform& t = make("t");
    t.setPosition({2, 0, 0});
    t.setEulerAngles({0, 30, 0});
    // The direction has zero length and gives nothing to face, so the rotation must be left alone.
    t.lookAt(Vec3{2, 0, 0});
    expectSameRotation(t.rotation(), Quat::euler({0, 30, 0}));
}

TEST_F(TransformTest, RotateTurnsAboutOwnOrWorldAxes) {
    Transform& parent = make("parent");
    // Sets the parent's axes apart from the world's, so a turn about the wrong set would show.
    parent.setLocalEulerAngles({0, 0, 40});
    Transform& t = make("t", &parent);
    t.setEulerAngles({0, 90, 0});
    Quat start = t.rotation();

    t.rotate({30, 0, 0}, Space::Self);
    // A turn about its own axes is multiplied on the right, which applies it before the rotation
    // already there.
    expectSameRotation(t.rotation(), start * Quat::euler({30, 0, 0}), "self");
    // Pitching about its own right axis keeps that axis.
    expectNear(t.right(), start * Vec3::right(), "self right");

    // Starts over, so that the second turn is measured from the same pose as the first.
    t.setRotation(start);
    t.rotate({30, 0, 0}, Space::World);
    // A turn about world axes is multiplied on the left, after the existing rotation.
    expectSameRotation(t.rotation(), Quat::euler({30, 0, 0}) * start, "world");
    // Facing +x, a turn about the world x axis keeps the facing.
    expectNear(t.forward(), {1, 0, 0}, "world forward");
}

TEST_F(TransformTest, TranslateMovesAlongOwnOrWorldAxesInWorldUnits) {
    Transform& parent = make("parent");
    parent.setLocalScale({3, 3, 3});
    Transform& t = make("t", &parent);
    // Its own +z now points along world +x, so the same vector moves it along x in Self and along
    // z in World.
    t.setEulerAngles({0, 90, 0});

    t.translate({0, 0, 2}, Space::Self);
    // It moves 2 world units and not 6: the parent's scale does not stretch the step.
    expectNear(t.position(), {2, 0, 0}, "self");
    t.translate({0, 0, 2}, Space::World);
    expectNear(t.position(), {2, 0, 2}, "world");
    // Under a scale of 3, the 2 world units are stored as 2 / 3.
    expectNear(t.localPosition(), {2.0f / 3, 0, 2.0f / 3}, "local");
}

struct AxesCase {
    const char* name;
    Vec3 euler;
    // Where each of the object's own axes should point in the world.
    Vec3 forward, right, up;
};

class AxesTest : public TransformTest, public ::testing::WithParamInterface<AxesCase> {};

TEST_P(AxesTest, ForwardRightAndUpFollowTheRotation) {
    const AxesCase& c = GetParam();
    Transform& t = make("t");
    t.setEulerAngles(c.euler);
    expectNear(t.forward(), c.forward, "forward");
    expectNear(t.right(), c.right, "right");
    expectNear(t.up(), c.up, "up");
}

// RollThenPitch traced for the right axis: the roll takes +x to +y, then the pitch takes +y to +z.
// In the reverse order it would end at +y.
INSTANTIATE_TEST_SUITE_P(Cases, AxesTest,
                         ::testing::Values(AxesCase{"Identity", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                                           AxesCase{"YawRight", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                           AxesCase{"PitchDown", {90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                           AxesCase{"Roll", {0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
                                           // Roll is applied before pitch, and pitch before yaw.
                                           AxesCase{"RollThenPitch", {90, 0, 90}, {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},
                                           AxesCase{"PitchThenYaw", {90, 90, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}}),
                         test_support::CaseName());

struct EulerCase {
    const char* name;
    // May lie outside the range that is read back.
    Vec3 set;
    Vec3 read;
};

class EulerTest : public TransformTest, public ::testing::WithParamInterface<EulerCase> {};

TEST_P(EulerTest, ReadsBackNormalisedWithPitchWithinAQuarterTurn) {
    const EulerCase& c = GetParam();
    Transform& t = make("t");
    t.setEulerAngles(c.set);
    Vec3 read = t.eulerAngles();
    expectAngles(read, c.read, "world");
    // Another triple can stand for the same rotation, so the angles read are also turned back into
    // a rotation and compared as one.
    expectSameRotation(Quat::euler(read), Quat::euler(c.set), "read back");
    Transform& child = make("child", &t);
    // The parent is turned by the same angles; a local reading must not pick up any of that.
    child.setLocalEulerAngles(c.set);
    expectAngles(child.localEulerAngles(), c.read, "local");
}

// Pitch reads as 0 to 90 or 270 to 360. A pitch of 100 is over the top, so it reads 180 - 100 = 80
// with yaw and roll half a turn on. Whole turns drop out: 400 reads 40, and -370 + 720 reads 350.
INSTANTIATE_TEST_SUITE_P(Cases, EulerTest,
                         ::testing::Values(EulerCase{"Zero", {0, 0, 0}, {0, 0, 0}},
                                           EulerCase{"NegativeYaw", {0, -30, 0}, {0, 330, 0}},
                                           EulerCase{"AllThree", {10, 20, 30}, {10, 20, 30}},
                                           EulerCase{"NegativeAll", {-10, -20, -30}, {350, 340, 330}},
                                           EulerCase{"PitchPastAQuarterTurn", {100, 0, 0}, {80, 180, 180}},
                                           EulerCase{"PitchHalfTurn", {180, 0, 0}, {0, 180, 180}},
                                           EulerCase{"FullTurns", {45, 400, -370}, {45, 40, 350}},
                                           EulerCase{"NearlyStraightDown", {89, 10, 20}, {89, 10, 20}},
                                           EulerCase{"NearlyStraightUp", {-89, 10, 20}, {271, 10, 20}}),
                         test_support::CaseName());

// At a pitch of a quarter turn yaw and roll turn about the same axis; the
// reading folds the roll into the yaw, and the pitch must still read whole.
TEST_F(TransformTest, EulerAtStraightUpOrDownReadsAWholeQuarterTurnOfPitch) {
    struct Case {
        Vec3 set, read;
    };
    // Straight down the roll is taken off the yaw, 30 - 20 = 10; straight up it is added, 30 + 20
    // = 50. Roll then reads 0.
    const std::vector<Case> cases = {
        {{90, 0, 0}, {90, 0, 0}},      {{90, 30, 0}, {90, 30, 0}},   {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}}, {{90, 200, 0}, {90, 200, 0}}, {{-90, 200, 0}, {270, 200, 0}},
    };
    Transform& t = make("t");
    for (const Case& c : cases) {
        // Replaces the whole rotation, so one transform serves all the cases in turn.
        t.setEulerAngles(c.set);
        expectAngles(t.eulerAngles(), c.read, "straight up or down");
        expectSameRotation(Quat::euler(t.eulerAngles()), Quat::euler(c.set));
    }
}

TEST_F(TransformTest, LossyScaleMultipliesLocalScalesUpTheHierarchy) {
    Transform& a = make("a");
    a.setLocalScale({2, 3, 4});
    // The rotation must not enter the result, which is a plain product of the local scales.
    a.setLocalEulerAngles({0, 45, 0});
    Transform& b = make("b", &a);
    b.setLocalScale({0.5f, 1, 2});
    Transform& c = make("c", &b);
    c.setLocalScale({1, -1, 0.25f});
    // Axis by axis: 2 * 0.5 = 1, 3 * 1 = 3 and 4 * 2 = 8.
    expectNear(b.lossyScale(), {1, 3, 8});
    // The negative factor keeps its sign: 3 * -1 = -3.
    expectNear(c.lossyScale(), {1, -3, 2});
    // A change at the top has to reach c two levels down, although its scale was read just before.
    a.setLocalScale({1, 1, 1});
    expectNear(c.lossyScale(), {0.5f, -1, 0.5f});
}

}  // namespace
