/*
 * Steps a small scene in 1/8 s frames and checks the state, clip time and pose an Animator has
 * afterwards. The fixture builds a figure with a body and an arm and gives its animator a
 * controller parsed from the text below; tests set parameters or triggers, run frames and read the
 * result. The default state already advances in its first frame, while a state entered by a
 * transition still stands at time 0 when that frame ends, so expected times count one frame fewer
 * after a transition.
 */
#include "engine/anim/animator.h"
#include <gtest/gtest.h>
#include "engine/anim/animation_system.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_controller_loader.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/quat.h"
#include "tests/support/case_name.h"

using namespace engine;

namespace {

// A body with an arm; "Wave" moves the arm, "Strike" the body and the
// object itself (root motion).
const char* testController = R"({
  "parameters": {"go": {"type": "trigger"}, "back": {"type": "trigger"}, "mode": {"type": "int"},
                 "rate": {"type": "float", "default": 1}},
  "clips": {
    "Rest": {"length": 1, "loop": true, "tracks": []},
    "Wave": {"length": 4, "loop": true, "tracks": [
      {"part": "Body/Arm", "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 4, "value": [0, 4, 0]}],
                           "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 4, "value": [80, 0, 0]}]}]},
    "Strike": {"length": 0.5, "rootMotion": [0, 0, 2], "tracks": [
      {"part": "Body", "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 0, 0]}],
                       "scale": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 1, 1]}]}]}
  },
  "states": {
    "Idle": {"clip": "Rest"},
    "Waving": {"clip": "Wave", "speed": 2, "speedParameter": "rate"},
    "Striking": {"clip": "Strike"}
  },
  "defaultState": "Idle",
  "transitions": [
    {"from": ["Idle", "Striking"], "to": "Striking", "trigger": "go"},
    {"from": "Striking", "to": "Idle", "exitTime": true},
    {"from": "*", "to": "Waving", "when": {"parameter": "mode", "equals": 2}},
    {"from": "Waving", "to": "Idle", "when": {"parameter": "mode", "less": 2}},
    {"from": "*", "to": "Idle", "trigger": "back"}
  ]
})";

AnimatorControllerPtr loadTestController() {
    auto load = parseAnimatorController(testController, "test.controller.json");
    EXPECT_TRUE(load.errors.empty()) << load.errors.front().toString();
    return load.controller;
}

// Offsets other than zero tell adding to the rest pose from replacing it: Wave after 1 s puts the
// arm at y = 0.5 + 1 = 1.5, not at 1.
const Vec3 bodyRest{0, 1, 0};
const Vec3 armRest{0.3f, 0.5f, 0};
const Quat armRestRotation = Quat::euler({0, 0, 20});

bool near(const Quat& a, const Quat& b) { return angleBetween(a, b) < 0.1f; }  // degrees

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        body.setLocalPosition(bodyRest);
        arm.setLocalPosition(armRest);
        arm.setLocalRotation(armRestRotation);
        animator.controller = loadTestController();
    }
    // Frames of 1/8 s, a step float sums exactly.
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.step(0.125f);
    }

    // Members are built in this order and destroyed in reverse: the scene comes first because the
    // system and the objects depend on it.
    Scene scene;
    AnimationSystem system{scene};
    GameObject& figure = scene.createGameObject("Figure");
    Transform& body = scene.createGameObject("Body", &figure.transform()).transform();
    Transform& arm = scene.createGameObject("Arm", &body).transform();
    Animator& animator = figure.addComponent<Animator>();
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndNamesItsClip) {
    EXPECT_EQ(animator.currentClipName(0), std::nullopt);  // not started yet
    frames(1);
    EXPECT_EQ(animator.currentState, "Idle");
    EXPECT_EQ(animator.currentClipName(0), "Rest");
    EXPECT_EQ(animator.currentClipName(1), std::nullopt);
}

TEST_F(AnimatorTest, WithoutControllerNoClipPlaysAndParametersStillWork) {
    auto& plain = scene.createGameObject("Plain").addComponent<Animator>();
    LogCapture log;
    frames(1);
    EXPECT_EQ(plain.currentClipName(0), std::nullopt);
    // The game sets the walking speed whatever the clip.
    if (plain.currentClipName(0) != "Walking") plain.setFloat("speed", 2);
    frames(1);
    EXPECT_FLOAT_EQ(plain.getFloat("speed"), 2);
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);
}

TEST_F(AnimatorTest, TriggerTakesItsTransitionAndIsConsumed) {
    frames(1);
    animator.setTrigger("go");
    frames(1);
    EXPECT_EQ(animator.currentState, "Striking");
    EXPECT_FALSE(animator.isTriggerSet("go"));
}

TEST_F(AnimatorTest, TriggerFromAListedStateRestartsIt) {
    // The trigger is taken in the first frame, which enters Striking at time 0; the other two add
    // 0.125 s each, giving 0.25.
    animator.setTrigger("go");
    frames(3);
    ASSERT_EQ(animator.currentState, "Striking");
    EXPECT_FLOAT_EQ(animator.stateTime, 0.25f);
    // Striking is itself in the from list of the go transition, so the state is entered anew and
    // its time falls back to 0.
    animator.setTrigger("go");
    frames(1);
    EXPECT_EQ(animator.currentState, "Striking");
    EXPECT_FLOAT_EQ(animator.stateTime, 0);
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionFromTheCurrentStateUsesIt) {
    animator.setInteger("mode", 2);
    frames(1);
    ASSERT_EQ(animator.currentState, "Waving");
    // Only Idle and Striking have a transition on go, so in Waving the trigger stays pending
    // instead of being dropped.
    animator.setTrigger("go");
    frames(2);
    EXPECT_EQ(animator.currentState, "Waving");
    EXPECT_TRUE(animator.isTriggerSet("go"));
    // One transition is taken per frame here: the first frame goes to Idle by the mode condition,
    // and the next one spends the waiting trigger.
    animator.setInteger("mode", 0);
    frames(1);
    EXPECT_EQ(animator.currentState, "Idle");
    frames(1);
    EXPECT_EQ(animator.currentState, "Striking");
    EXPECT_FALSE(animator.isTriggerSet("go"));
}

TEST_F(AnimatorTest, AnyStateTriggerDoesNotReenterItsTarget) {
    frames(2);
    // The wildcard transition would lead from Idle to Idle; it is passed over, so the time runs on
    // to 3 x 0.125 = 0.375.
    animator.setTrigger("back");
    frames(1);
    EXPECT_EQ(animator.currentState, "Idle");
    EXPECT_FLOAT_EQ(animator.stateTime, 0.375f);
}

TEST_F(AnimatorTest, IntConditionSelectsAStateAndKeepsPlayingIt) {
    frames(1);
    animator.setInteger("mode", 2);
    frames(1);
    EXPECT_EQ(animator.currentClipName(0), "Wave");
    // Waving has speed 2, so two frames add 2 x 0.125 x 2 = 0.5 s, although mode still equals 2
    // and the wildcard transition's condition holds throughout.
    frames(2);
    EXPECT_EQ(animator.currentState, "Waving");
    EXPECT_FLOAT_EQ(animator.stateTime, 0.5f);  // not restarted while the condition holds
    animator.setInteger("mode", 1);
    frames(1);
    EXPECT_EQ(animator.currentState, "Idle");
}

// clipTime is 0.125 x animatorSpeed x 2 x rate, the 2 being the speed of Waving: half speed at
// triple rate gives 0.125 x 0.5 x 2 x 3 = 0.375.
struct RateCase {
    const char* name;
    float animatorSpeed, rate, clipTime;  // clip time after a frame
};

class PlaybackRateTest : public AnimatorTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(PlaybackRateTest, IsAnimatorSpeedTimesStateSpeedTimesParameter) {
    animator.setInteger("mode", 2);
    frames(1);  // enters Waving at its start
    ASSERT_EQ(animator.currentState, "Waving");
    animator.speed = GetParam().animatorSpeed;
    animator.setFloat("rate", GetParam().rate);
    frames(1);
    // Wave lifts the arm 4 units in 4 s, so the clip time is also the expected height above rest.
    float t = GetParam().clipTime;
    EXPECT_FLOAT_EQ(animator.stateTime, t);
    EXPECT_TRUE(approxEqual(arm.localPosition(), armRest + Vec3(0, t, 0))) << arm.localPosition();
}

INSTANTIATE_TEST_SUITE_P(Rates, PlaybackRateTest,
                         ::testing::Values(RateCase{"Normal", 1, 1, 0.25f}, RateCase{"HalfRate", 1, 0.5f, 0.125f},
                                           RateCase{"HalfSpeedTripleRate", 0.5f, 3, 0.375f},
                                           RateCase{"ZeroRate", 1, 0, 0}),
                         test_support::CaseName());

TEST_F(AnimatorTest, ClipWithoutLoopReturnsAtItsEnd) {
    animator.setTrigger("go");
    frames(1);
    frames(3);
    EXPECT_EQ(animator.currentState, "Striking");
    frames(1);  // reaches 0.5 s
    EXPECT_EQ(animator.currentState, "Idle");
    EXPECT_EQ(animator.currentClipName(0), "Rest");
}

TEST_F(AnimatorTest, ClipMovesPartsOnTheirRestPoseAndTheyReturnToRest) {
    animator.setInteger("mode", 2);
    frames(1);
    frames(4);  // 1 s of clip time at twice the speed
    EXPECT_TRUE(approxEqual(arm.localPosition(), armRest + Vec3(0, 1, 0))) << arm.localPosition();
    // 80 degrees over 4 s make 20 after 1 s. The order of the product matters, as the rest
    // rotation turns about another axis.
    EXPECT_TRUE(near(arm.localRotation(), armRestRotation * Quat::euler({20, 0, 0})));
    EXPECT_TRUE(approxEqual(body.localPosition(), bodyRest));  // Wave leaves the body alone

    // Idle plays Rest, which has no tracks, so nothing in that clip itself would bring the arm
    // back.
    animator.setInteger("mode", 0);
    frames(1);
    EXPECT_TRUE(approxEqual(arm.localPosition(), armRest));
    EXPECT_TRUE(near(arm.localRotation(), armRestRotation));
}

TEST_F(AnimatorTest, ScaleTrackMultipliesTheRestScale) {
    // Set before the first frame so that it counts as the rest scale. At 0.25 s the track's x is
    // 1.5, and 2 x 1.5 = 3.
    body.setLocalScale({2, 2, 2});
    animator.setTrigger("go");
    frames(1);
    frames(2);  // half of the clip
    EXPECT_TRUE(approxEqual(body.localScale(), Vec3(3, 2, 2))) << body.localScale();
    frames(2);
    ASSERT_EQ(animator.currentState, "Idle");
    EXPECT_TRUE(approxEqual(body.localScale(), Vec3(2, 2, 2)));
}

class RootMotionTest : public AnimatorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RootMotionTest, MovesTheObjectAlongItsOwnAxesOnlyWhenApplied) {
    bool applied = GetParam();
    figure.transform().setLocalRotation(Quat::euler({0, 90, 0}));  // local +z is world +x
    animator.applyRootMotion = applied;
    animator.setTrigger("go");
    frames(1);
    frames(2);
    // rootMotion acts as a distance per second: 2 x 0.25 s = 0.5, along world x after the turn.
    Vec3 moved = applied ? Vec3(0.5f, 0, 0) : Vec3();
    EXPECT_TRUE(approxEqual(figure.transform().position(), moved)) << figure.transform().position();
    // The parts move by their tracks only.
    EXPECT_TRUE(approxEqual(body.localPosition(), bodyRest + Vec3(0.5f, 0, 0))) << body.localPosition();
    frames(3);  // the clip ends after 0.5 s and its motion with it
    EXPECT_EQ(animator.currentState, "Idle");
    // The frame that ends the clip still moves the object, for 1 unit in all; the third frame
    // plays Idle and adds nothing.
    EXPECT_TRUE(approxEqual(figure.transform().position(), moved * 2)) << figure.transform().position();
}

INSTANTIATE_TEST_SUITE_P(Flag, RootMotionTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Applied" : "NotApplied"; });

TEST_F(AnimatorTest, OnlyActiveEnabledAnimatorsAdvance) {
    frames(1);
    // A disabled component and an inactive object both freeze the time where it was, with no
    // catching up afterwards.
    animator.setEnabled(false);
    frames(2);
    EXPECT_FLOAT_EQ(animator.stateTime, 0.125f);
    animator.setEnabled(true);
    frames(1);
    EXPECT_FLOAT_EQ(animator.stateTime, 0.25f);
    figure.setActive(false);
    frames(1);
    EXPECT_FLOAT_EQ(animator.stateTime, 0.25f);
    figure.destroy();
    frames(2);  // a destroyed animator leaves the registry
    EXPECT_EQ(scene.find("Figure"), nullptr);
}

TEST_F(AnimatorTest, ControllerSetAfterStartBeginsItsDefaultState) {
    animator.controller = nullptr;
    frames(1);
    EXPECT_EQ(animator.currentClipName(0), std::nullopt);
    animator.controller = loadTestController();
    frames(1);
    EXPECT_EQ(animator.currentClipName(0), "Rest");
}

TEST_F(AnimatorTest, ChangingControllerPutsPartsBackToRestFirst) {
    animator.setInteger("mode", 2);
    frames(4);
    ASSERT_FALSE(approxEqual(arm.localPosition(), armRest));
    animator.controller = loadTestController();
    // With mode at 0 the wildcard transition does not lead the new controller to Waving. Rest has
    // no tracks, so the arm's return does not come from the new clip.
    animator.setInteger("mode", 0);
    frames(1);
    EXPECT_EQ(animator.currentState, "Idle");
    EXPECT_TRUE(approxEqual(arm.localPosition(), armRest)) << arm.localPosition();
}

TEST_F(AnimatorTest, MissingPartIsReportedOnceAndTheRestStillPlays) {
    // After the rename the path Body/Arm leads nowhere. Strike does not use the arm, so the single
    // warning concerns Wave, a clip that is not played here.
    arm.gameObject().setName("Hand");
    LogCapture log;
    animator.setTrigger("go");
    frames(3);
    EXPECT_EQ(log.count(LogLevel::Warning, "no part 'Body/Arm'"), 1);
    EXPECT_TRUE(approxEqual(body.localPosition(), bodyRest + Vec3(0.5f, 0, 0))) << body.localPosition();
}

}  // namespace
