/*
 * Drives Timer and FixedTimer through stepped scenes and checks when their jobs start, report
 * progress, end and leave the list. A test adds a job, calls play() and then steps the game clock;
 * the first tick of a job with a positive duration only marks its start, and later ticks measure
 * from there. Timer visits its newest job first, so the order of adding decides which callback
 * sees what. Steps are often 0.25 s, which floats hold exactly, so callbacks can be counted tick
 * by tick. They write to locals of the test that does the stepping.
 */
#include "src/timing/timer.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>
#include "engine/core/log.h"
#include "src/timing/fixed_timer.h"
#include "tests/support/case_name.h"
#include "tests/timing/scene_fixture.h"

using engine::LogCapture;
using engine::LogLevel;
using orrery::FixedTimer;
using orrery::Timer;

namespace {

// The job types are not two names for one type. The helpers below build Timer's job, so tests of
// FixedTimer construct FixedTimer::TimerJob themselves.
static_assert(!std::is_same_v<Timer::TimerJob, FixedTimer::TimerJob>, "each timer has a job type of its own");

using Job = Timer::TimerJob;

// Uses the constructor without a progress callback, so the job reports nothing but its end. onEnd
// may be null; the job then just leaves the list when its time is up.
std::shared_ptr<Job> delay(float duration, std::function<void()> onEnd, bool loop = false) {
    return std::make_shared<Job>(std::move(onEnd), duration, loop);
}

// Uses the constructor with both callbacks. Timer hands onProgress the fraction that remains, from
// 1 downwards, and makes no progress call on the tick that ends the job.
std::shared_ptr<Job> animation(float duration, std::function<void(float)> onProgress,
                               std::function<void()> onEnd = nullptr, bool loop = false) {
    return std::make_shared<Job>(std::move(onProgress), std::move(onEnd), duration, loop);
}

class Timers : public timingtest::SceneTest {
protected:
    // The test framework builds a new fixture for each test, so each starts with an enabled timer
    // that has no jobs. The start times expected below also count on a clock that begins at 0.
    Timer& timer = object().addComponent<Timer>();
};

// --- Progress values --------------------------------------------------------

struct Recorded {
    std::vector<float> progress;
    // Stays at -1 if the end callback never runs, so a missing end cannot be mistaken for a game
    // time.
    float endedAt = -1;  // game time of the end callback
    int logLines = 0;
};

// A 0.5 s job with a progress and an end callback, ticked every 0.1 s.
template <class T>
Recorded runHalfSecondJob(engine::Scene& scene) {
    // With the physics step as long as the frame, both timers tick at 0.1 s, 0.2 s and so on, and
    // one set of expected times fits both.
    engine::Time::setFixedDeltaTime(0.1f);  // FixedTimer: one physics step a frame
    auto& t = scene.createGameObject("owner").addComponent<T>();
    Recorded r;
    // Both callbacks refer to the local r. The job does not loop and ends within the steps below,
    // so neither is called after the function returns.
    t.addJob(std::make_shared<typename T::TimerJob>([&r](float p) { r.progress.push_back(p); },
                                                    [&r] { r.endedAt = engine::Time::time(); }, 0.5f, false));
    t.play();
    LogCapture log;
    // Eight steps reach 0.8 s, two ticks beyond the end, so a surplus progress call or a late end
    // would show in the record.
    for (int i = 0; i < 8; ++i) scene.step(0.1f);
    r.logLines = static_cast<int>(log.entries().size());
    return r;
}

struct ProgressCase {
    const char* name;
    // A plain function pointer lets one table hold both instantiations of the template, although
    // the timers they create have different types.
    Recorded (*run)(engine::Scene&);
    std::vector<float> expected;
};

// Found by the test framework through the argument's type; failure messages then show the case
// name instead of the raw bytes of the struct.
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class TimerProgress : public timingtest::SceneFixture<::testing::TestWithParam<ProgressCase>> {};

TEST_P(TimerProgress, AHalfSecondJobTickedEveryTenthOfASecondPassesFiveValuesThenEnds) {
    const ProgressCase& c = GetParam();
    Recorded r = c.run(scene);
    // Must stop the test on a mismatch, since the loop below indexes both vectors by the expected
    // size.
    ASSERT_EQ(r.progress.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(r.progress[i], c.expected[i], 1e-5f) << "tick " << i;
    // Started at 0.1 s (its first tick), ended on the tick at 0.6 s.
    EXPECT_NEAR(r.endedAt, 0.6f, 1e-5f);
    EXPECT_EQ(r.logLines, 0) << "the timer logs nothing in normal operation";
}

// The two timers report opposite fractions of the same job. On the tick at 0.3 s, 0.2 s have
// passed since the start: FixedTimer passes 0.2 / 0.5 = 0.4 and Timer passes 1 - 0.4 = 0.6.
INSTANTIATE_TEST_SUITE_P(BothTimers, TimerProgress,
                         ::testing::Values(ProgressCase{"TimerPassesTheRemainingFraction",
                                                        &runHalfSecondJob<Timer>,
                                                        {1.0f, 0.8f, 0.6f, 0.4f, 0.2f}},
                                           ProgressCase{"FixedTimerPassesTheElapsedFraction",
                                                        &runHalfSecondJob<FixedTimer>,
                                                        {0.0f, 0.2f, 0.4f, 0.6f, 0.8f}}),
                         test_support::CaseName());

// Two frames of 0.1 s hold ten physics steps of 0.02 s, so one timer is called twice and the other
// ten times over the same stretch of game time.
TEST_F(Timers, TicksOncePerFrameWhileTheFixedTimerTicksOncePerPhysicsStepOnTheStepsTime) {
    auto& fixed = object("physics").addComponent<FixedTimer>();
    std::vector<float> perFrame, perStep;
    timer.addJob(animation(1, [&](float p) { perFrame.push_back(p); }));
    timer.play();
    fixed.addJob(std::make_shared<FixedTimer::TimerJob>([&](float p) { perStep.push_back(p); }, nullptr, 1.0f, false));
    fixed.play();
    steps(2, 0.1f);  // five physics steps of 0.02 s a frame
    ASSERT_EQ(perFrame.size(), 2u);
    ASSERT_EQ(perStep.size(), 10u);
    // The job lasts 1 s, so the fraction equals the seconds since its first step: 0 at index 0 and
    // 0.18 at index 9. Had the steps used the frame's time, five values in a row would be equal.
    for (size_t i = 0; i < perStep.size(); ++i) EXPECT_NEAR(perStep[i], 0.02f * static_cast<float>(i), 1e-5f);
    EXPECT_NEAR(perFrame[1], 0.9f, 1e-5f);
}

// getProgress() counts up even for Timer's job, whose callback value counts down. It is read here
// between ticks: 0.25 s after the start of a 0.5 s job it gives 0.5.
TEST_F(Timers, JobProgressIsTheElapsedFractionUnclamped) {
    auto job = delay(0.5f, nullptr);
    timer.addJob(job);
    timer.play();
    scene.step(0.25f);  // first tick: started at 0.25 s
    EXPECT_FLOAT_EQ(job->startTime, 0.25f);
    EXPECT_FLOAT_EQ(job->getProgress(), 0.0f);
    scene.step(0.25f);
    EXPECT_FLOAT_EQ(job->getProgress(), 0.5f);
}

// --- Lifecycle ----------------------------------------------------------------

TEST_F(Timers, ANewTimerIsEnabledAndItsFirstTickWithoutAJobDisablesIt) {
    // Enabled from the start, yet without a job the first tick finds an empty list and switches
    // the timer off. Later tests use such a step to get an idle timer.
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(timer.id, -1);
    scene.step(0.1f);
    EXPECT_FALSE(timer.enabled());
}

TEST_F(Timers, AddJobDoesNotStartAnIdleTimerAndPlayWithoutJobsDoesNothing) {
    scene.step(0.25f);  // idle now
    // play() enables the timer only if the list holds a job, so this call has no effect.
    timer.play();
    EXPECT_FALSE(timer.enabled());
    int ends = 0;
    timer.addJob(delay(0.25f, [&] { ++ends; }));
    EXPECT_FALSE(timer.enabled());
    steps(3, 0.25f);
    EXPECT_EQ(ends, 0);
    ASSERT_NE(timer.maybeGetJob(), nullptr);
    // A start time of 0 marks a job that no tick has visited yet. Waiting in the list of an idle
    // timer does not count towards its duration.
    EXPECT_EQ(timer.maybeGetJob()->startTime, 0.0f);
    // The first tick after play() marks the start and the second, 0.25 s later, reaches the
    // duration, however long the job waited before.
    timer.play();
    steps(2, 0.25f);  // started at 1.0 s, ended at 1.25 s
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(timer.maybeGetJob(), nullptr);
}

// The check for an empty list comes at the beginning of a tick, so the timer needs one further
// tick after its last job to go idle.
TEST_F(Timers, TheTickThatEndsTheLastJobLeavesTheTimerEnabledUntilTheNextTick) {
    timer.addJob(delay(0.25f, nullptr));
    timer.play();
    steps(2, 0.25f);  // started, then ended
    EXPECT_TRUE(timer.timerJobs().empty());
    EXPECT_TRUE(timer.enabled());
    scene.step(0.25f);
    EXPECT_FALSE(timer.enabled());
}

TEST_F(Timers, ResetDisablesAndEmptiesWithoutCallingBack) {
    int calls = 0;
    timer.addJob(animation(
        1, [&](float) { ++calls; }, [&] { ++calls; }));
    timer.play();
    scene.step(0.25f);
    timer.reset();
    EXPECT_FALSE(timer.enabled());
    EXPECT_TRUE(timer.timerJobs().empty());
    // Eight steps are 2 s, twice the job's duration. The one call counted is the progress call
    // made before reset(); neither callback runs afterwards.
    steps(8, 0.25f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Timers, AJobOfNoDurationEndsAtItsFirstTickWithoutAProgressCall) {
    // The second round reuses a timer whose list is empty but which is still enabled, so it also
    // shows that a job can be added in that state.
    for (float duration : {0.0f, -1.0f}) {
        int progress = 0, ends = 0;
        timer.addJob(animation(
            duration, [&](float) { ++progress; }, [&] { ++ends; }));
        timer.play();
        scene.step(0.25f);
        EXPECT_EQ(progress, 0) << duration;
        EXPECT_EQ(ends, 1) << duration;
    }
}

// Frame times are floats and game time grows large; neither may cost a job a
// frame. Each job lasts a whole number of frames and, added after a minute
// more of play, ends on the frame on which that many have passed since its
// first tick, for both timers.
TEST_F(Timers, AJobOfAWholeNumberOfFramesEndsOnTheFrameItsTimeIsUp) {
    auto& fixed = object("physics").addComponent<FixedTimer>();
    for (int fps : {25, 30, 50, 60, 120}) {
        // Values such as 1/30 have no exact float form, so both the frame time and the summed
        // clock carry rounding errors. A bare comparison of elapsed time with duration could then
        // come out one frame late.
        const float frame = 1.0f / static_cast<float>(fps);
        engine::Time::setFixedDeltaTime(frame);  // one physics step a frame
        for (float duration : {0.2f, 0.5f, 1.6f}) {
            SCOPED_TRACE(std::to_string(fps) + " fps, " + std::to_string(duration) + " s");
            // A minute passes before each of the fifteen jobs, so the clock climbs to about
            // fifteen minutes and its float steps grow coarser from job to job.
            steps(60 * fps, frame);
            // Rounding removes the float error of the product, as in 1.6 * 30 = 48. At 25 fps, 0.5
            // s is 12.5 frames; this gives 13, the first frame on which the time has passed.
            const int wanted = static_cast<int>(std::lround(duration * static_cast<float>(fps)));
            // The callbacks write to these locals of one round, so both jobs have to end before
            // the round does. A value left at -1 means no end was seen.
            int perFrame = -1, perStep = -1;
            timer.addJob(delay(duration, [&] { perFrame = static_cast<int>(engine::Time::frameCount()); }));
            timer.play();
            fixed.addJob(std::make_shared<FixedTimer::TimerJob>(
                [&] { perStep = static_cast<int>(engine::Time::frameCount()); }, duration, false));
            fixed.play();
            // Both jobs were added between frames, so the next frame is the one that starts them.
            const int firstTick = static_cast<int>(engine::Time::frameCount()) + 1;
            // Runs one frame beyond the expected end, so a job that ends a frame late is reported
            // with its real count rather than as -1.
            steps(wanted + 2, frame);
            EXPECT_EQ(perFrame - firstTick, wanted);
            EXPECT_EQ(perStep - firstTick, wanted);
        }
    }
}

// --- Several jobs -------------------------------------------------------------

struct SecondJobCase {
    const char* name;
    float clock;  // game time when both jobs are added
    // With 2 the first job survives the second addJob(); with 1 the timer was reset and just the
    // new job is left.
    size_t jobsKept;
};

void PrintTo(const SecondJobCase& c, std::ostream* os) { *os << c.name; }

class SecondAddJob : public timingtest::SceneFixture<::testing::TestWithParam<SecondJobCase>> {};

// The unstarted first job is measured from game time 0.
TEST_P(SecondAddJob, KeepsTheFirstJobOnlyWhileTheClockIsBelowItsDuration) {
    const SecondJobCase& c = GetParam();
    auto& timer = object().addComponent<Timer>();
    while (engine::Time::time() < c.clock - 1e-4f) scene.step(0.25f);
    // In the cases with a later clock the timer has gone idle by now, because its ticks found no
    // job. At clock 0 it has not ticked and is still enabled.
    int firstRan = 0, secondRan = 0;
    timer.addJob(animation(1, [&](float) { ++firstRan; }));
    timer.play();
    // addJob() keeps the list if the job at its head still counts as playing, and resets the timer
    // otherwise. The head has no start time yet, so at 2.0 s it seems to have used 2 s of its 1 s
    // and is dropped; at 0.5 s it has used half and stays.
    timer.addJob(animation(1, [&](float) { ++secondRan; }));
    timer.play();
    EXPECT_EQ(timer.timerJobs().size(), c.jobsKept);
    scene.step(0.25f);
    EXPECT_EQ(firstRan, c.jobsKept == 2 ? 1 : 0);
    EXPECT_EQ(secondRan, 1);
}

INSTANTIATE_TEST_SUITE_P(Clocks, SecondAddJob,
                         ::testing::Values(SecondJobCase{"AtTheStartOfTheGame", 0.0f, 2},
                                           SecondJobCase{"HalfWayThroughTheFirstDuration", 0.5f, 2},
                                           SecondJobCase{"LaterInTheGame", 2.0f, 1}),
                         test_support::CaseName());

TEST_F(Timers, TheMostRecentlyAddedJobIsVisitedFirstOnEveryTick) {
    std::vector<std::string> journal;
    timer.addJob(animation(5, [&](float) { journal.push_back("A"); }));
    timer.play();
    scene.step(0.25f);
    // B goes to the end of the list and the walk runs from the end, so from the second tick on B
    // comes before A.
    timer.addJob(animation(5, [&](float) { journal.push_back("B"); }));  // A runs: kept
    timer.play();
    steps(2, 0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "A", "B", "A"}));
}

TEST_F(Timers, AnEndCallbackThatAddsAJobMakesAChainAndTheNewJobStartsAtTheNextTick) {
    std::vector<std::string> journal;
    std::shared_ptr<Job> second;
    // The job is off the list before its end callback runs, so the callback may refill the list.
    // It calls play() after addJob(), because adding to a timer with no running job resets and
    // disables it.
    timer.addJob(delay(0.25f, [&] {
        journal.push_back("first ends");
        second = animation(
            0.5f, [&](float p) { journal.push_back("second " + std::to_string(p)); },
            [&] { journal.push_back("second ends"); });
        timer.addJob(second);
        timer.play();
    }));
    timer.play();
    steps(2, 0.25f);  // the first job starts at 0.25 s and ends at 0.5 s
    ASSERT_EQ(journal, (std::vector<std::string>{"first ends"}));
    ASSERT_EQ(timer.timerJobs().size(), 1u);
    EXPECT_EQ(timer.timerJobs()[0], second);
    EXPECT_EQ(second->startTime, 0.0f) << "a job added during a tick is not visited in it";
    steps(3, 0.25f);
    // The second job starts at 0.75 s with 1 remaining, has half left at 1.0 s and ends at 1.25 s,
    // where no progress value is passed.
    EXPECT_EQ(journal, (std::vector<std::string>{"first ends", "second 1.000000", "second 0.500000", "second ends"}));
    EXPECT_FLOAT_EQ(engine::Time::time(), 1.25f);
}

TEST_F(Timers, ALoopingJobMovesToTheEndOfTheListAndEndsOncePerCycle) {
    int loopEnds = 0;
    auto looping = delay(
        0.5f, [&] { ++loopEnds; }, true);
    auto other = animation(10, [](float) {});
    timer.addJob(looping);
    timer.play();
    // The looping job is unstarted at clock 0 and so counts as playing; that is why adding the
    // second job does not drop it.
    timer.addJob(other);
    timer.play();
    scene.step(0.25f);  // both start at 0.25 s
    scene.step(0.25f);
    EXPECT_EQ(loopEnds, 0);
    scene.step(0.25f);  // 0.75 s: the first cycle ends
    EXPECT_EQ(loopEnds, 1);
    ASSERT_EQ(timer.timerJobs().size(), 2u);
    EXPECT_EQ(timer.timerJobs()[0], other);
    EXPECT_EQ(timer.timerJobs()[1], looping);
    // Back to 0, the mark of an unstarted job, so the next tick starts the new cycle. A cycle
    // therefore takes its duration plus one tick: the ends fall at 0.75 s, 1.5 s and 2.25 s.
    EXPECT_EQ(looping->startTime, 0.0f);
    scene.step(0.25f);  // 1.0 s: the next cycle starts one tick after the end
    EXPECT_FLOAT_EQ(looping->startTime, 1.0f);
    steps(2, 0.25f);  // 1.5 s
    EXPECT_EQ(loopEnds, 2);
    steps(3, 0.25f);  // 2.25 s
    EXPECT_EQ(loopEnds, 3);
    EXPECT_EQ(timer.timerJobs().back(), looping);
}

TEST_F(Timers, IsPlayingLooksOnlyAtTheJobAtTheHeadOfTheList) {
    std::vector<bool> seenByLaterJob;
    timer.addJob(delay(0.5f, nullptr));
    timer.play();
    timer.addJob(animation(2, [&](float) { seenByLaterJob.push_back(timer.isPlaying()); }));
    timer.play();
    // The later job is visited before the head. On the tick at 0.75 s the
    // head's time is up (it started at 0.25 s) while the later job runs on;
    // after that tick the later job is the head.
    steps(4, 0.25f);
    EXPECT_EQ(seenByLaterJob, (std::vector<bool>{true, true, false, true}));
    EXPECT_TRUE(timer.isPlaying());
}

TEST_F(Timers, IsPlayingIsFalseWhenDisabledOrEmpty) {
    EXPECT_FALSE(timer.isPlaying());
    timer.addJob(delay(1, nullptr));
    EXPECT_FALSE(timer.isPlaying()) << "addJob on an idle timer resets it, which disables it";
    timer.play();
    EXPECT_TRUE(timer.isPlaying());
    // The job is still in the list and has time left, but a disabled timer does not count as
    // playing.
    timer.setEnabled(false);
    EXPECT_FALSE(timer.isPlaying());
}

TEST_F(Timers, MaybeGetJobGivesTheFirstJob) {
    EXPECT_EQ(timer.maybeGetJob(), nullptr);
    auto first = delay(1, nullptr);
    timer.addJob(first);
    timer.play();
    // Added at clock 0, when the first job still counts as playing, so both are kept and the first
    // stays at the head.
    timer.addJob(delay(1, nullptr));
    EXPECT_EQ(timer.maybeGetJob(), first);
}

// --- Reset from another thread -----------------------------------------------

struct OtherThreadCase {
    const char* name;
    float firstDuration;  // the first job starts at 0.25 s; the request comes at 0.5 s
    bool newJobRuns;
};

void PrintTo(const OtherThreadCase& c, std::ostream* os) { *os << c.name; }

class ResetFromOtherThread : public timingtest::SceneFixture<::testing::TestWithParam<OtherThreadCase>> {};

// resetFromOtherThread() only leaves a request for the next tick. What becomes of it depends on
// whether addJob() resets the timer in between. The call is made on the test's own thread, so the
// test covers the effect of the request and not concurrent access.
TEST_P(ResetFromOtherThread, FollowedByAddJobAndPlay) {
    const OtherThreadCase& c = GetParam();
    auto& timer = object().addComponent<Timer>();
    int firstCalls = 0, newCalls = 0;
    timer.addJob(animation(c.firstDuration, [&](float) { ++firstCalls; }));
    timer.play();
    steps(2, 0.25f);
    // Cleared so that only calls made after the request are counted.
    firstCalls = 0;
    timer.resetFromOtherThread();
    EXPECT_TRUE(timer.enabled()) << "the request alone changes nothing";
    timer.addJob(animation(1, [&](float) { ++newCalls; }));
    timer.play();
    scene.step(0.25f);
    EXPECT_EQ(newCalls, c.newJobRuns ? 1 : 0);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(timer.enabled(), c.newJobRuns);
    EXPECT_EQ(timer.timerJobs().size(), c.newJobRuns ? 1u : 0u);
}

// With 1.0 s the first job is half done, addJob() keeps the list and the pending request then
// clears both jobs. With 0.25 s the first job has ended, so addJob() resets the timer, which
// cancels the request before the new job goes in.
INSTANTIATE_TEST_SUITE_P(
    FirstJob, ResetFromOtherThread,
    ::testing::Values(OtherThreadCase{"StillRunningTheNextTickEmptiesTheListNewJobIncluded", 1.0f, false},
                      OtherThreadCase{"AlreadyUpAddJobResetsTheTimerAndDropsTheRequest", 0.25f, true}),
    test_support::CaseName());

TEST_F(Timers, AResetRequestOnADisabledTimerWaitsUntilItIsEnabledAgain) {
    scene.step(0.25f);  // idle
    int calls = 0;
    timer.addJob(animation(1, [&](float) { ++calls; }));  // idle: not started
    timer.resetFromOtherThread();
    steps(2, 0.25f);
    EXPECT_EQ(timer.timerJobs().size(), 1u) << "nothing happens while the timer is idle";
    // play() does not cancel the request. The first tick after it carries the reset out before
    // visiting the job, so no progress call is made.
    timer.play();
    scene.step(0.25f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(timer.timerJobs().empty());
    EXPECT_FALSE(timer.enabled());
}

// --- Failures -----------------------------------------------------------------

struct FailureCase {
    const char* name;
    std::function<void()> fail;
    std::string expectedWarning;  // the whole line, or empty for "starts with the prefix"
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class TimerFailures : public timingtest::SceneFixture<::testing::TestWithParam<FailureCase>> {};

TEST_P(TimerFailures, AFailingProgressCallbackIsLoggedAndTheOtherJobsGoOn) {
    const FailureCase& c = GetParam();
    auto& timer = object().addComponent<Timer>();
    int olderCalls = 0, failing = 0;
    timer.addJob(animation(5, [&](float) { ++olderCalls; }));
    timer.play();
    // Added last and so visited first on each tick: if its exception ended the walk, the older job
    // would get no calls.
    auto bad = animation(5, [&](float) {
        ++failing;
        c.fail();
    });
    timer.addJob(bad);
    timer.play();
    LogCapture log;
    steps(2, 0.25f);
    EXPECT_EQ(failing, 2);
    EXPECT_EQ(olderCalls, 2) << "the older job is visited after the failing one";
    // One warning for each of the two failing ticks: a repeated failure is logged again.
    ASSERT_EQ(log.entries().size(), 2u);
    for (const auto& e : log.entries()) {
        EXPECT_EQ(e.level, LogLevel::Warning);
        if (c.expectedWarning.empty())
            EXPECT_EQ(e.text.rfind("Timer exception: ", 0), 0u) << e.text;
        else
            EXPECT_EQ(e.text, c.expectedWarning);
    }
    ASSERT_EQ(timer.timerJobs().size(), 2u) << "a job whose progress callback fails stays";
    EXPECT_EQ(timer.timerJobs()[1], bad);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TimerFailures,
                         ::testing::Values(FailureCase{"StdException", [] { throw std::runtime_error("boom"); },
                                                       "Timer exception: boom"},
                                           FailureCase{"LogicError", [] { throw std::logic_error("bad state"); },
                                                       "Timer exception: bad state"},
                                           FailureCase{"NotAStdException", [] { throw 42; }, ""}),
                         test_support::CaseName());

// The failing job is visited first. It leaves the list before its callback throws, so the
// exception cannot keep it there, and the walk goes on to end the other job in the same tick.
TEST_F(Timers, AFailingEndCallbackComesAfterTheJobWasRemoved) {
    int otherEnds = 0;
    timer.addJob(delay(0.25f, [&] { ++otherEnds; }));
    timer.play();
    timer.addJob(delay(0.25f, [] { throw std::runtime_error("end failed"); }));
    timer.play();
    LogCapture log;
    steps(2, 0.25f);
    EXPECT_EQ(log.count(LogLevel::Warning, "Timer exception: end failed"), 1);
    EXPECT_EQ(otherEnds, 1);
    EXPECT_TRUE(timer.timerJobs().empty());
}

TEST_F(Timers, IndexesBeyondAListShortenedByACallbackAreReportedAndSkipped) {
    int olderCalls = 0;
    timer.addJob(animation(5, [&](float) { ++olderCalls; }));
    timer.play();
    timer.addJob(animation(5, [&](float) { ++olderCalls; }));
    // No play() is needed for this job and the one before: the timer is already enabled, and the
    // first job, at clock 0, counts as playing, so neither addJob() resets it.
    timer.addJob(animation(5, [&](float) { timer.reset(); }));  // visited first
    ASSERT_EQ(timer.timerJobs().size(), 3u);
    LogCapture log;
    // The walk starts at index 2, whose callback empties the list, but still goes on to 1 and 0.
    // Each of these finds no job and gives a warning instead of a call.
    scene.step(0.25f);
    EXPECT_EQ(olderCalls, 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 2) << "indexes 1 and 0";
    EXPECT_EQ(log.count(LogLevel::Warning, "Timer exception: "), 2);
    EXPECT_FALSE(timer.enabled());
}

TEST_F(Timers, TheFixedTimerReportsFailuresTheSameWay) {
    auto& fixed = object("physics").addComponent<FixedTimer>();
    fixed.addJob(std::make_shared<FixedTimer::TimerJob>([](float) { throw std::runtime_error("step failed"); }, nullptr,
                                                        1.0f, false));
    fixed.play();
    LogCapture log;
    // One frame of 0.02 s holds a single physics step, hence exactly one warning.
    scene.step(0.02f);
    EXPECT_EQ(log.count(LogLevel::Warning, "Timer exception: step failed"), 1);
}

}  // namespace
