/*
 * Loads the enemy and player controllers from the content folder and checks them against the names
 * and timings the game depends on. Two tests inspect the declarations alone; the others run a
 * controller on a small figure of named parts and look at the clip that is playing or at where a
 * part ends up. In those, a test first calls the fixture's play(), then sets triggers or
 * parameters, then calls seconds() to step the scene, because a change shows only after a step.
 */
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_controller_loader.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/serial/animator_controller_file.h"

using namespace engine;

namespace {

// Takes a file name inside content/anim. Each load error is recorded as a failure of the running
// test without ending it, and the controller may still come back null, so callers assert on it
// before use.
AnimatorControllerPtr loadContent(const std::string& name) {
    auto load = serial::readAnimatorController(serial::ContentDir(std::string(POPSHOT_SOURCE_DIR) + "/content"),
                                               "anim/" + name);
    for (const auto& e : load.errors) ADD_FAILURE() << e.toString();
    return load.controller;
}

// Each name serves as a trigger, a state and a clip: the declaration test looks it up as the first
// two, and EnemyHitTest compares it with the playing clip. A name added here is covered by both.
const std::vector<std::string> hitTriggers = {"HitTheGroin", "HitFromLeft", "HitFromCenter", "HitFromRight", "Hit"};

TEST(AuthoredControllersTest, EnemyDeclaresWhatTheGameUses) {
    auto c = loadContent("enemy.controller.json");
    ASSERT_NE(c, nullptr);
    std::vector<std::string> triggers = hitTriggers;
    triggers.insert(triggers.end(), {"Walking", "Dying", "Attack", "ZombieWalk"});
    for (const auto& name : triggers) {
        const AnimatorParameter* p = c->findParameter(name);
        // Ends the test at the first missing trigger, since the next check reads through the
        // pointer.
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->type, AnimatorParameterType::Trigger) << name;
        EXPECT_NE(c->findState(name), nullptr) << name;
    }
    EXPECT_EQ(c->findParameter("idleIndex")->type, AnimatorParameterType::Int);
    EXPECT_EQ(c->findParameter("speed")->type, AnimatorParameterType::Float);
    EXPECT_FLOAT_EQ(c->findParameter("speed")->floatDefault, 1);
    const AnimatorState* walking = c->findState("Walking");
    EXPECT_EQ(walking->speedParameter, "speed");
    ASSERT_NE(c->clipOf("Walking"), nullptr);
    EXPECT_EQ(c->clipOf("Walking")->name, "Walking");
    EXPECT_EQ(c->clipOf("Walking")->rootMotion, Vec3());  // the path follower moves enemies
    // Dying has to stop at its last pose; a looping clip would make the enemy fall again and
    // again.
    EXPECT_FALSE(c->clipOf("Dying")->loop);
}

TEST(AuthoredControllersTest, PlayerDeclaresWhatTheGameUses) {
    auto c = loadContent("player.controller.json");
    ASSERT_NE(c, nullptr);
    for (const char* name : {"Shot", "Hit", "Prepare"}) {
        const AnimatorParameter* p = c->findParameter(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->type, AnimatorParameterType::Trigger) << name;
        EXPECT_NE(c->findState(name), nullptr) << name;
    }
    EXPECT_EQ(c->defaultState, "Idle");
}

// A figure with the parts the controllers move, named as the level builder
// names them.
class FigureTest : public ::testing::Test {
protected:
    // Parents must come before their children in the list, because at() throws for a path not
    // built yet. For "Gun/Sway/Model" the last slash is at 8, so the parent is "Gun/Sway" and the
    // name "Model". Game time is reset first so that no test inherits the clock of another.
    FigureTest() {
        Time::reset();
        for (std::string path : {"Body", "Body/Head", "Body/LeftArm", "Body/RightArm", "LeftLeg", "RightLeg", "Gun",
                                 "Gun/Sway", "Gun/Sway/Model"}) {
            size_t slash = path.rfind('/');
            Transform* parent = slash == std::string::npos ? &figure.transform() : parts.at(path.substr(0, slash));
            // For a path without a slash, npos + 1 wraps to 0 and the whole path becomes the name.
            parts[path] = &scene.createGameObject(path.substr(slash + 1), parent).transform();
            // The rest height of 1 lets a test tell an offset from rest apart from an absolute
            // position: the walk's bob is expected at 1.04.
            parts[path]->setLocalPosition({0, 1, 0});
        }
    }
    Transform& part(const std::string& path) { return *parts.at(path); }
    void play(const std::string& controller) {
        animator.controller = loadContent(controller);
        ASSERT_NE(animator.controller, nullptr);
    }
    // Steps of an eighth of a second are exact in binary, so the sum carries no rounding error:
    // seconds(1) makes 8 steps. Other lengths round up; 0.3 makes 3 steps.
    void seconds(float s) {
        for (float t = 0; t < s; t += 0.125f) scene.step(0.125f);
    }

    // Members are built in this order: the log first, so that it is there for warnings from the
    // rest, then the scene that the system and the figure need.
    LogCapture log;
    Scene scene;
    AnimationSystem system{scene};
    GameObject& figure = scene.createGameObject("Figure");
    Animator& animator = figure.addComponent<Animator>();
    std::map<std::string, Transform*> parts;
};

class EnemyIdleTest : public FigureTest, public ::testing::WithParamInterface<int> {};

TEST_P(EnemyIdleTest, IdleIndexSelectsItsIdle) {
    play("enemy.controller.json");
    animator.setInteger("idleIndex", GetParam());
    seconds(0.125f);
    EXPECT_EQ(animator.currentClipName(0), "Idle" + std::to_string(GetParam()));
    // Moves straight from one idle to the next, with 6 wrapping round to 1 (3 % 6 + 1 = 4, 6 % 6 +
    // 1 = 1).
    animator.setInteger("idleIndex", GetParam() % 6 + 1);
    seconds(0.125f);
    EXPECT_EQ(animator.currentClipName(0), "Idle" + std::to_string(GetParam() % 6 + 1));
    EXPECT_EQ(log.count(LogLevel::Warning), 0);  // every part is found
}

// The upper bound of Range is exclusive, so the indices are 1 to 6.
INSTANTIATE_TEST_SUITE_P(Indices, EnemyIdleTest, ::testing::Range(1, 7),
                         [](const auto& info) { return "Idle" + std::to_string(info.param); });

TEST_F(FigureTest, EnemyWalksAtTheGivenSpeed) {
    play("enemy.controller.json");
    animator.setTrigger("Walking");
    seconds(0.125f);
    ASSERT_EQ(animator.currentClipName(0), "Walking");
    animator.setFloat("speed", 2);
    seconds(0.125f);
    // The step that enters Walking leaves its time at 0; the next adds 0.125 * 2 = 0.25. Counting
    // the entering step as well would give 0.375.
    EXPECT_FLOAT_EQ(animator.stateTime, 0.25f);
    // A quarter of the cycle: the body at the top of its bob.
    EXPECT_TRUE(approxEqual(part("Body").localPosition(), Vec3(0, 1.04f, 0))) << part("Body").localPosition();
}

class EnemyHitTest : public FigureTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EnemyHitTest, HitReactionPlaysThenWalkingResumes) {
    play("enemy.controller.json");
    animator.setTrigger("Walking");
    seconds(0.5f);
    animator.setTrigger(GetParam());
    seconds(0.125f);
    EXPECT_EQ(animator.currentClipName(0), GetParam());
    // One second must outlast every hit clip, so a longer reaction fails here.
    seconds(1);
    EXPECT_EQ(animator.currentClipName(0), "Walking");
}

INSTANTIATE_TEST_SUITE_P(Triggers, EnemyHitTest, ::testing::ValuesIn(hitTriggers),
                         [](const auto& info) { return info.param; });

TEST_F(FigureTest, EnemyStaysDeadAndIgnoresHits) {
    play("enemy.controller.json");
    animator.setTrigger("Walking");
    seconds(0.25f);
    animator.setTrigger("Dying");
    // Long enough for Dying to run out, so the hit arrives while the last pose is held. The state
    // time must then stay at the clip's length instead of growing.
    seconds(3);
    animator.setTrigger("HitFromLeft");
    seconds(1);
    EXPECT_EQ(animator.currentClipName(0), "Dying");
    EXPECT_FLOAT_EQ(animator.stateTime, animator.controller->clipOf("Dying")->length);
}

TEST_F(FigureTest, EnemyAttacksAndShambles) {
    play("enemy.controller.json");
    animator.setTrigger("ZombieWalk");
    seconds(0.125f);
    EXPECT_EQ(animator.currentClipName(0), "ZombieWalk");
    animator.setTrigger("Attack");
    seconds(0.125f);
    EXPECT_EQ(animator.currentClipName(0), "Attack");
}

TEST_F(FigureTest, PlayerShotRecoilsTheGunAndSettles) {
    play("player.controller.json");
    Vec3 rest = part("Gun/Sway/Model").localPosition();
    seconds(0.5f);
    animator.setTrigger("Shot");
    seconds(0.125f);
    ASSERT_EQ(animator.currentClipName(0), "Shot");
    // The first step after the trigger only enters Shot at time 0; this second one moves the gun.
    seconds(0.125f);
    EXPECT_LT(part("Gun/Sway/Model").localPosition().z, rest.z);  // kicked back
    seconds(0.5f);
    EXPECT_EQ(animator.currentClipName(0), "Idle");
    // Idle has to bring the model back to where it was before the first step, or recoil would be
    // left over after a shot.
    EXPECT_TRUE(approxEqual(part("Gun/Sway/Model").localPosition(), rest));
}

TEST_F(FigureTest, PlayerFlinchesAndPrepares) {
    play("player.controller.json");
    // Both run on the same figure, so Prepare also shows that Idle still reacts after an earlier
    // Hit has ended.
    for (const char* trigger : {"Hit", "Prepare"}) {
        animator.setTrigger(trigger);
        seconds(0.125f);
        EXPECT_EQ(animator.currentClipName(0), trigger);
        seconds(1);
        EXPECT_EQ(animator.currentClipName(0), "Idle");
    }
}

}  // namespace
