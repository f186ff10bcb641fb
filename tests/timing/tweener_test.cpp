/*
 * Drives a Tweener through simulated scene ticks and checks what its jobs write to transforms and
 * to the alpha of UI and sprite components. A test adds jobs, calls play() or playUnscaledTime(),
 * then steps the scene. The first tick of a job with a positive duration sets its start time and
 * writes the start state, so with ticks of 0.25 s a job of 1 s reaches progress 0.5 on the third
 * tick and ends on the fifth. Sums of 0.25 are exact in binary floating point, which lets several
 * tests compare times and progress without a tolerance.
 */
#include "src/timing/tweener.h"
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/renderers.h"
#include "engine/ui/elements.h"
#include "tests/support/case_name.h"
#include "tests/timing/scene_fixture.h"

using engine::Vec3;
using orrery::Tweener;
using TweenJob = Tweener::TweenJob;
using Interpolator = TweenJob::Interpolator;

namespace {

// Compares each axis with an absolute tolerance, for eased states in the middle of a tween. End
// states are mostly checked with EXPECT_EQ instead, because the job must write them exactly rather
// than come close.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A is also where a fresh object sits, and because it is the origin, a position eased by e is
// simply B * e. The three different components of B expose swapped or skipped axes.
const Vec3 A{0, 0, 0};
const Vec3 B{10, 20, 30};

// Gives the plain tests one runner and one separate object to move. The parameterised suites
// derive from SceneFixture directly and build their own pair.
class Tweening : public timingtest::SceneTest {
protected:
    // The order of these members matters: they are initialised as declared, and the tweener is
    // added to the owner bound just before it.
    engine::GameObject& owner = object("owner");
    Tweener& tweener = owner.addComponent<Tweener>();
    engine::GameObject& target = object("target");

    // Builds a job that only moves the target from A to B in local space, with neither scale nor
    // callbacks. It is not added to the runner, so a test can still change it first.
    std::shared_ptr<TweenJob> move(float time, Interpolator interpolator, bool loop = false) {
        return std::make_shared<TweenJob>(&target.transform(), A, B, std::nullopt, std::nullopt, nullptr, nullptr, time,
                                          interpolator, loop);
    }
    // Adds before playing because play() on an empty list leaves the runner disabled. Earlier jobs
    // stay in the list, so calling this twice runs both side by side.
    void start(std::shared_ptr<TweenJob> job) {
        // The std:: is required: inside this class a plain move would name the helper above.
        tweener.addTweenJob(std::move(job));
        tweener.play();
    }
};

// Separates two states that are easy to confuse: isPlaying() follows the job list, while enabled()
// tells whether ticks reach the jobs. A job added without play() makes the first true and leaves
// the second false.
TEST_F(Tweening, IsPlayingWhileTheListHoldsJobsEvenIfNeverStarted) {
    EXPECT_FALSE(tweener.isPlaying());
    tweener.addTweenJob(move(1, Interpolator::LINEAR));
    EXPECT_FALSE(tweener.enabled());
    EXPECT_TRUE(tweener.isPlaying());
    steps(3, 0.25f);
    EXPECT_EQ(target.transform().localPosition(), A) << "not started: nothing moves";
    EXPECT_EQ(tweener.getJobsCount(), 1);
}

TEST_F(Tweening, PlayWithoutJobsDoesNotEnable) {
    tweener.play();
    EXPECT_FALSE(tweener.enabled());
    tweener.playUnscaledTime();
    EXPECT_FALSE(tweener.enabled());
}

// One interpolator with the position expected at progress 0.5 and the one left behind when the job
// ends. The two are separate because a ping-pong tween finishes where it began.
struct EndCase {
    const char* name;
    Interpolator interpolator;
    Vec3 afterOneSecond;  // of two
    Vec3 written;         // at the end
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class TweenEnd : public timingtest::SceneFixture<::testing::TestWithParam<EndCase>> {};

// Walks one job through its whole life: start, half way, the last tick before the end, the end,
// and the idle tick after it. Eight ticks after the start tick make up the 2 s, so the end
// callback must still be silent after seven.
TEST_P(TweenEnd, ATwoSecondPositionTweenWritesItsFinalState) {
    const EndCase& c = GetParam();
    auto& tweener = object("owner").addComponent<Tweener>();
    auto& target = object("target");
    int ends = 0;
    tweener.addTweenJob(std::make_shared<TweenJob>(
        &target.transform(), A, B, std::nullopt, std::nullopt, nullptr, [&] { ++ends; }, 2.0f, c.interpolator));
    tweener.play();
    scene.step(0.25f);  // first tick: started at 0.25 s, at the start
    expectNear(target.transform().localPosition(), A);
    steps(4, 0.25f);  // 1 s in
    expectNear(target.transform().localPosition(), c.afterOneSecond);
    steps(3, 0.25f);
    EXPECT_EQ(ends, 0);
    scene.step(0.25f);  // 2 s in: the end
    EXPECT_EQ(ends, 1);
    // An exact comparison: the last write is the final state itself, not a value eased to almost
    // 1.
    EXPECT_EQ(target.transform().localPosition(), c.written);
    EXPECT_EQ(tweener.getJobsCount(), 0);
    EXPECT_TRUE(tweener.enabled()) << "the next tick finds the list empty";
    scene.step(0.25f);
    EXPECT_FALSE(tweener.enabled());
}

// At progress 0.5, accelerating gives 0.5 * 0.5 = 0.25 and decelerating gives 1 - 0.25 = 0.75,
// while the symmetric accelerate-decelerate curve passes through 0.5. The cast value 42 stands for
// an enum value the runner does not know, which must fall back to linear easing.
INSTANTIATE_TEST_SUITE_P(
    Interpolators, TweenEnd,
    ::testing::Values(EndCase{"PingPongIsAtTheEndHalfWayAndEndsAtTheStart", Interpolator::PING_PONG, B, A},
                      EndCase{"LinearEndsAtTheEnd", Interpolator::LINEAR, B * 0.5f, B},
                      EndCase{"AccelerateEndsAtTheEnd", Interpolator::ACCELERATE, B * 0.25f, B},
                      EndCase{"DecelerateEndsAtTheEnd", Interpolator::DECELERATE, B * 0.75f, B},
                      EndCase{"AccelerateDecelerateEndsAtTheEnd", Interpolator::ACCELERATE_DECELERATE, B * 0.5f, B},
                      EndCase{"AnUnknownValueEasesLinearly", static_cast<Interpolator>(42), B * 0.5f, B}),
    test_support::CaseName());

// The first tick starts the job at 0.25 s and the second, twice as long, brings it to 0.75 s, half
// of its 1 s.
TEST_F(Tweening, BounceEasesPositionsAlongTheBounceCurve) {
    start(move(1, Interpolator::BOUNCE));
    scene.step(0.25f);
    scene.step(0.5f);  // p = 0.5: 8 (0.5613 - 0.54719)^2 + 0.7
    // Here u is 0.5613, which gives e of about 0.7016 and a target near (7.02, 14.03, 21.05).
    float u = 0.5f * 1.1226f;
    float e = 8 * (u - 0.54719f) * (u - 0.54719f) + 0.7f;
    expectNear(target.transform().localPosition(), B * e);
}

// Follows a looping job through two full cycles. At a cycle end it writes B, calls the end
// callback, clears its start time and moves behind the other jobs. It restarts only on the next
// tick, so the cycles are 1.25 s apart rather than 1 s.
TEST_F(Tweening, ALoopingJobWritesItsFinalStateAndEndsAtEveryCycleEnd) {
    int ends = 0;
    std::vector<float> progress;
    auto job = std::make_shared<TweenJob>(
        &target.transform(), A, B, std::nullopt, std::nullopt, [&](TweenJob&, float p) { progress.push_back(p); },
        [&] { ++ends; }, 1.0f, Interpolator::LINEAR, true);
    // A second, long job makes the reordering visible. It gets an object of its own below, since
    // otherwise both jobs would write to the same transform.
    auto other = move(100, Interpolator::LINEAR);
    other->obj = &object("other").transform();
    tweener.addTweenJob(job);
    tweener.addTweenJob(other);
    tweener.play();
    steps(5, 0.25f);  // started at 0.25 s, ended at 1.25 s
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(target.transform().localPosition(), B);
    // Zero marks a job as not started, which is what makes the following tick begin a new cycle at
    // 1.5 s.
    EXPECT_EQ(job->tweenStartTime, 0.0f);
    ASSERT_EQ(tweener.getJobsCount(), 2);
    EXPECT_EQ(tweener.tweenJobs()[1], job) << "moved to the end of the list";
    EXPECT_EQ(tweener.getCurrentTweenJob(), other);
    scene.step(0.25f);  // the next cycle starts
    EXPECT_FLOAT_EQ(job->tweenStartTime, 1.5f);
    EXPECT_EQ(target.transform().localPosition(), A);
    steps(4, 0.25f);
    EXPECT_EQ(ends, 2);
    // Both 0 and 1 are reported in each cycle: five ticks per cycle, ten calls in all.
    EXPECT_EQ(progress, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1, 0, 0.25f, 0.5f, 0.75f, 1}));
}

// Direction of a fade and the alpha expected at progress 0.5 and at the end; alphaInc true fades
// in, false fades out.
struct FadeCase {
    const char* name;
    bool alphaInc;
    float atHalf;
    float atEnd;
};

void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class Fade : public timingtest::SceneFixture<::testing::TestWithParam<FadeCase>> {};

// The job asks for ACCELERATE on purpose. Its curve would give 0.25 at half way, but the fade uses
// 1 - 0.5 * 0.5 = 0.75, so fading in shows 0.75 and fading out 0.25.
TEST_P(Fade, FollowsTheDeceleratingCurveWhateverTheInterpolator) {
    const FadeCase& c = GetParam();
    auto& tweener = object("owner").addComponent<Tweener>();
    auto& target = object("target");
    auto& group = target.addComponent<engine::CanvasGroup>();
    auto job = std::make_shared<TweenJob>(&target.transform(), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                          nullptr, nullptr, 1.0f, Interpolator::ACCELERATE, false, true, c.alphaInc);
    tweener.addTweenJob(job);
    tweener.play();
    steps(3, 0.25f);  // started at 0.25 s: progress 0.5
    EXPECT_FLOAT_EQ(job->progress, 0.5f);
    EXPECT_FLOAT_EQ(group.alpha, c.atHalf);
    steps(2, 0.25f);
    EXPECT_FLOAT_EQ(group.alpha, c.atEnd);
    EXPECT_EQ(tweener.getJobsCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Directions, Fade,
                         ::testing::Values(FadeCase{"OutWritesAQuarterAtHalfWayAndZeroAtTheEnd", false, 0.25f, 0},
                                           FadeCase{"InWritesThreeQuartersAtHalfWayAndOneAtTheEnd", true, 0.75f, 1}),
                         test_support::CaseName());

// Where the fade goes: marks each candidate and reports which changed.
struct FadeTargetCase {
    const char* name;
    // Which candidates the case creates. Those "on child" actually sit two levels below the
    // target, so the search has to go deeper than direct children.
    bool groupOnTarget, imageOnTarget, imageOnChild, spriteOnTarget, spriteOnChild;
    const char* faded;  // "group", "targetImage", "childImage", "targetSprite", "childSprite", "none"
};

void PrintTo(const FadeTargetCase& c, std::ostream* os) { *os << c.name; }

class FadeTarget : public timingtest::SceneFixture<::testing::TestWithParam<FadeTargetCase>> {};

// Creates just the candidates the case asks for, fades out to progress 0.5 and looks for the one
// whose alpha moved. The order of preference is group, image, sprite renderer, and within a kind
// the target comes before its descendants.
TEST_P(FadeTarget, GoesToTheFirstOfGroupImageAndSpriteRenderer) {
    const FadeTargetCase& c = GetParam();
    auto& tweener = object("owner").addComponent<Tweener>();
    auto& target = object("target");
    auto& child = scene.createGameObject("child", &target.transform());
    auto& grandchild = scene.createGameObject("grandchild", &child.transform());
    engine::CanvasGroup* group = c.groupOnTarget ? &target.addComponent<engine::CanvasGroup>() : nullptr;
    engine::Image* targetImage = c.imageOnTarget ? &target.addComponent<engine::Image>() : nullptr;
    engine::Image* childImage = c.imageOnChild ? &grandchild.addComponent<engine::Image>() : nullptr;
    engine::SpriteRenderer* targetSprite = c.spriteOnTarget ? &target.addComponent<engine::SpriteRenderer>() : nullptr;
    engine::SpriteRenderer* childSprite =
        c.spriteOnChild ? &grandchild.addComponent<engine::SpriteRenderer>() : nullptr;
    // Candidates that were not created are null and get skipped. Unequal colour channels make a
    // change to red, green or blue show up later.
    for (auto* image : {targetImage, childImage})
        if (image) image->color = {0.2f, 0.4f, 0.6f, 1};
    for (auto* sprite : {targetSprite, childSprite})
        if (sprite) sprite->color = {0.2f, 0.4f, 0.6f, 1};

    // Linear easing would leave alpha at 0.5 here, so 0.25 also confirms that the decelerating
    // fade curve is in use.
    tweener.addTweenJob(std::make_shared<TweenJob>(&target.transform(), std::nullopt, std::nullopt, std::nullopt,
                                                   std::nullopt, nullptr, nullptr, 1.0f, Interpolator::LINEAR, false,
                                                   true, false));
    tweener.play();
    steps(3, 0.25f);  // fade-out at progress 0.5: 0.25

    std::string faded = "none";
    // The exact comparison works because 0.25 has an exact float value. A candidate with any other
    // alpha must still be fully opaque.
    auto check = [&](const char* name, float alpha) {
        if (alpha == 0.25f)
            faded = name;
        else
            EXPECT_FLOAT_EQ(alpha, 1.0f) << name << " is untouched";
    };
    // The checks run in order of preference, and a later match overwrites an earlier one. If a
    // less preferred candidate faded as well, its name would replace the expected one and the
    // comparison would fail.
    if (group) check("group", group->alpha);
    if (targetImage) check("targetImage", targetImage->color.a);
    if (childImage) check("childImage", childImage->color.a);
    if (targetSprite) check("targetSprite", targetSprite->color.a);
    if (childSprite) check("childSprite", childSprite->color.a);
    EXPECT_EQ(faded, c.faded);
    for (auto* image : {targetImage, childImage}) {
        if (!image) continue;
        EXPECT_FLOAT_EQ(image->color.r, 0.2f) << "red, green and blue stay";
        EXPECT_FLOAT_EQ(image->color.g, 0.4f);
        EXPECT_FLOAT_EQ(image->color.b, 0.6f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Candidates, FadeTarget,
    ::testing::Values(FadeTargetCase{"GroupAndImageFadeOnlyTheGroup", true, true, false, false, false, "group"},
                      FadeTargetCase{"GroupBeforeEverything", true, true, true, true, true, "group"},
                      FadeTargetCase{"ImageOnTheTargetBeforeOneBelow", false, true, true, false, false, "targetImage"},
                      FadeTargetCase{"ImageBelowTheTarget", false, false, true, false, false, "childImage"},
                      FadeTargetCase{"ImageBeforeSpriteRenderer", false, false, true, true, false, "childImage"},
                      FadeTargetCase{"SpriteRendererOnTheTarget", false, false, false, true, true, "targetSprite"},
                      FadeTargetCase{"SpriteRendererBelowTheTarget", false, false, false, false, true, "childSprite"},
                      FadeTargetCase{"NothingToFade", false, false, false, false, false, "none"}),
    test_support::CaseName());

// A position tween needs both ends; with only a start given, the target keeps its own (5, 5, 5).
// The rest of the job runs as usual: five ticks give five progress calls, from 0 to 1, and one end
// call.
TEST_F(Tweening, AJobWithOnlyAStartPositionMovesNothingButFadesCallsBackAndEnds) {
    auto& group = target.addComponent<engine::CanvasGroup>();
    target.transform().setLocalPosition({5, 5, 5});
    int progressCalls = 0, ends = 0;
    start(std::make_shared<TweenJob>(
        &target.transform(), A, std::nullopt, std::nullopt, std::nullopt, [&](TweenJob&, float) { ++progressCalls; },
        [&] { ++ends; }, 1.0f, Interpolator::LINEAR, false, true, false));
    steps(3, 0.25f);
    EXPECT_FLOAT_EQ(group.alpha, 0.25f);
    steps(2, 0.25f);
    EXPECT_EQ(target.transform().localPosition(), (Vec3{5, 5, 5}));
    EXPECT_EQ(progressCalls, 5);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(tweener.getJobsCount(), 0);
}

TEST_F(Tweening, ScalesAreLocalAndFollowTheInterpolator) {
    target.transform().setLocalPosition({1, 2, 3});
    start(std::make_shared<TweenJob>(&target.transform(), std::nullopt, std::nullopt, Vec3{1, 1, 1}, Vec3{3, 5, 9},
                                     nullptr, nullptr, 1.0f, Interpolator::ACCELERATE));
    steps(3, 0.25f);  // progress 0.5, eased 0.25
    // With 0.25 eased, the axes give 1 + 2 * 0.25 = 1.5, 1 + 4 * 0.25 = 2 and 1 + 8 * 0.25 = 3.
    expectNear(target.transform().localScale(), {1.5f, 2, 3});
    steps(2, 0.25f);
    EXPECT_EQ(target.transform().localScale(), (Vec3{3, 5, 9}));
    EXPECT_EQ(target.transform().localPosition(), (Vec3{1, 2, 3}));
}

TEST_F(Tweening, PingPongScalesEndAtTheStartScale) {
    start(std::make_shared<TweenJob>(&target.transform(), std::nullopt, std::nullopt, Vec3{1, 1, 1}, Vec3{2, 2, 2},
                                     nullptr, nullptr, 1.0f, Interpolator::PING_PONG));
    steps(3, 0.25f);
    expectNear(target.transform().localScale(), {2, 2, 2});
    steps(2, 0.25f);
    EXPECT_EQ(target.transform().localScale(), (Vec3{1, 1, 1}));
}

// One combination of the two position flags, with the local and the anchored position it must lead
// to at half way.
struct SpaceCase {
    const char* name;
    bool useAnchoredPos, useGlobalPos;
    Vec3 localPosition;  // of the target at half way
    engine::Vec2 anchored;
};

void PrintTo(const SpaceCase& c, std::ostream* os) { *os << c.name; }

class PositionSpace : public timingtest::SceneFixture<::testing::TestWithParam<SpaceCase>> {};

// The parent sits at x = 100, so local and world results differ: a world position of (110, 20, 30)
// is (10, 20, 30) locally. An anchored tween writes only x and y of the RectTransform, leaves the
// local position alone and wins when both flags are set.
TEST_P(PositionSpace, PositionsAreLocalWorldOrAnchored) {
    const SpaceCase& c = GetParam();
    auto& tweener = object("owner").addComponent<Tweener>();
    auto& parent = object("parent");
    parent.transform().setPosition({100, 0, 0});
    auto& target = scene.createGameObject("target", &parent.transform());
    auto& rect = target.addComponent<engine::RectTransform>();
    tweener.addTweenJob(std::make_shared<TweenJob>(
        &target.transform(), Vec3{100, 0, 0}, Vec3{120, 40, 60}, std::nullopt, std::nullopt, nullptr, nullptr, 1.0f,
        Interpolator::LINEAR, false, false, true, c.useAnchoredPos, c.useGlobalPos));
    tweener.play();
    steps(3, 0.25f);  // half way: (110, 20, 30)
    expectNear(target.transform().localPosition(), c.localPosition);
    EXPECT_NEAR(rect.anchoredPosition.x, c.anchored.x, 1e-4f);
    EXPECT_NEAR(rect.anchoredPosition.y, c.anchored.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Spaces, PositionSpace,
                         ::testing::Values(SpaceCase{"Local", false, false, {110, 20, 30}, {0, 0}},
                                           SpaceCase{"World", false, true, {10, 20, 30}, {0, 0}},
                                           SpaceCase{"AnchoredXAndYOnly", true, false, {0, 0, 0}, {110, 20}},
                                           SpaceCase{"AnchoredBeforeWorld", true, true, {0, 0, 0}, {110, 20}}),
                         test_support::CaseName());

// With a time scale of 0, the runner started by playUnscaledTime() advances while one started by
// play() does not. The clock is chosen per runner, so the second half needs a Tweener of its own.
TEST_F(Tweening, UnscaledTimeRunsOnWhileTheGameIsPaused) {
    engine::Time::setTimeScale(0);
    auto paused = move(1, Interpolator::LINEAR);
    tweener.addTweenJob(paused);
    tweener.playUnscaledTime();
    steps(3, 0.25f);  // unscaled: started at 0.25 s, now 0.75 s
    expectNear(target.transform().localPosition(), B * 0.5f);

    auto& other = object("scaled").addComponent<Tweener>();
    auto& still = object("still");
    other.addTweenJob(std::make_shared<TweenJob>(&still.transform(), A, B, std::nullopt, std::nullopt, nullptr, nullptr,
                                                 1.0f, Interpolator::LINEAR));
    other.play();
    steps(3, 0.25f);
    EXPECT_EQ(still.transform().localPosition(), A) << "scaled time stands still";
    EXPECT_EQ(other.getJobsCount(), 1);
}

// A duration of 0 or below has no usable progress, so the first tick writes the end state and ends
// the job. Each round must finish its job, because the callback refers to a counter local to that
// round.
TEST_F(Tweening, ANonPositiveTweenTimeEndsAtTheFirstTickWithTheFinalState) {
    for (float time : {0.0f, -1.0f}) {
        target.transform().setLocalPosition(A);
        target.transform().setLocalScale({1, 1, 1});
        int ends = 0;
        start(std::make_shared<TweenJob>(
            &target.transform(), A, B, Vec3{1, 1, 1}, Vec3{2, 2, 2}, nullptr, [&] { ++ends; }, time,
            Interpolator::LINEAR));
        scene.step(0.25f);
        EXPECT_EQ(ends, 1) << time;
        EXPECT_EQ(target.transform().localPosition(), B) << time;
        EXPECT_EQ(target.transform().localScale(), (Vec3{2, 2, 2})) << time;
    }
}

// The four ticks cover twice the job's duration, yet neither callback runs. The skipped job is not
// removed either, so the list never empties and the runner stays enabled until something like
// reset() clears it.
TEST_F(Tweening, AJobWhoseTargetIsDestroyedIsSkippedAndStays) {
    int calls = 0;
    start(std::make_shared<TweenJob>(
        &target.transform(), A, B, std::nullopt, std::nullopt, [&](TweenJob&, float) { ++calls; }, [&] { ++calls; },
        0.5f, Interpolator::LINEAR));
    target.destroy();
    scene.flushDestroyed();
    steps(4, 0.25f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweener.getJobsCount(), 1);
    EXPECT_TRUE(tweener.enabled()) << "a runner holding such a job never goes idle by itself";
    EXPECT_TRUE(tweener.isPlaying());
}

// Stops the job half way and ticks past its normal end: the target must stay where the last tick
// left it, neither finishing nor returning to A.
TEST_F(Tweening, ResetStopsAndDropsTheJobsWithoutMovingBack) {
    start(move(1, Interpolator::LINEAR));
    steps(3, 0.25f);
    tweener.reset();
    EXPECT_FALSE(tweener.enabled());
    EXPECT_FALSE(tweener.isPlaying());
    EXPECT_EQ(tweener.getCurrentTweenJob(), nullptr);
    steps(4, 0.25f);
    expectNear(target.transform().localPosition(), B * 0.5f);
}

// The list is visited from its newest entry to its oldest, while getCurrentTweenJob() returns the
// oldest. The first tick has only "first"; each of the next two runs "second" before it, which
// gives the five journal entries.
TEST_F(Tweening, JobsRunSideBySideNewestFirstAndAddingDoesNotClear) {
    std::vector<std::string> journal;
    auto first = std::make_shared<TweenJob>(
        &target.transform(), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        [&](TweenJob&, float) { journal.push_back("first"); }, nullptr, 1.0f, Interpolator::LINEAR);
    auto second = std::make_shared<TweenJob>(
        &target.transform(), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        [&](TweenJob&, float) { journal.push_back("second"); }, nullptr, 1.0f, Interpolator::LINEAR);
    start(first);
    scene.step(0.25f);
    start(second);
    EXPECT_EQ(tweener.getJobsCount(), 2);
    EXPECT_EQ(tweener.getCurrentTweenJob(), first) << "the oldest job";
    steps(2, 0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "first", "second", "first"}));
    EXPECT_FLOAT_EQ(second->tweenStartTime, 0.5f);
}

// The callback runs before the end test, and that test reads tweenTime afresh. At 1 s elapsed the
// job is therefore only half done, and it ends four ticks later, at 2 s.
TEST_F(Tweening, AProgressCallbackMayLengthenItsJob) {
    int ends = 0;
    start(std::make_shared<TweenJob>(
        &target.transform(), A, B, std::nullopt, std::nullopt,
        [](TweenJob& job, float p) {
            if (p >= 1) job.tweenTime = 2;  // read again before the end test
        },
        [&] { ++ends; }, 1.0f, Interpolator::LINEAR));
    steps(5, 0.25f);  // 1 s in: progress 1, but the job now lasts 2 s
    EXPECT_EQ(ends, 0);
    steps(4, 0.25f);
    EXPECT_EQ(ends, 1);
}

// The runner itself catches nothing: the failure leaves its tick, so the
// older job, visited after the failing one, does not move. The engine logs
// the failure once, with the runner's object, and the frame goes on.
TEST_F(Tweening, AFailingCallbackIsNotCaughtByTheRunnerButByTheEngine) {
    engine::GameObject& other = object("other");
    // Added first, so it is visited after the failing job.
    start(std::make_shared<TweenJob>(&other.transform(), A, B, std::nullopt, std::nullopt, nullptr, nullptr, 1.0f,
                                     Interpolator::LINEAR));
    start(std::make_shared<TweenJob>(
        &target.transform(), A, B, std::nullopt, std::nullopt,
        [](TweenJob&, float) { throw std::runtime_error("tween failed"); }, nullptr, 1.0f, Interpolator::LINEAR));
    engine::LogCapture log;
    // One tick would prove nothing, since a start tick writes A anyway. Had the older job been
    // reached on both, it would now be a quarter of the way to B.
    steps(2, 0.25f);
    EXPECT_EQ(other.transform().localPosition(), A);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Tweener.update() on owner failed: tween failed"), 1);
    // Called directly, without the engine around it, update() lets the exception through.
    EXPECT_THROW(tweener.update(), std::runtime_error);
}

}  // namespace
