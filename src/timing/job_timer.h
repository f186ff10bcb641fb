// The job timer behind Timer (ticked once per frame) and FixedTimer (ticked
// once per physics step). Internal: game code uses the two named timers.
//
// A timer holds a list of jobs that run side by side, each measured from its
// own first tick; it is not a queue. A tick visits the jobs from the most
// recently added to the oldest. A job calls its progress callback on every
// tick before it ends and its end callback when its time is up; a looping job
// then moves to the end of the list and starts again at its next tick.
//
// The two timers differ only in the progress they pass: Timer the remaining
// fraction (1 on a job's first tick, falling towards 0), FixedTimer the
// elapsed one (0 on the first tick, rising towards 1). Neither end value is
// ever passed: the tick on which a job ends makes no progress call.
//
// Every failure while handling one job, a callback's too, is caught and
// logged as the warning "Timer exception: <description>"; the other jobs go
// on. The timer logs nothing else.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <vector>
#include "engine/core/component.h"

namespace orrery::detail {

enum class ProgressDirection {
    Remaining,  // 1 - elapsed / duration
    Elapsed,    // elapsed / duration
};

template <ProgressDirection Direction>
class JobTimer : public engine::Behaviour {
public:
    using OnTimerJobProgressDelegate = std::function<void(float progress)>;
    using OnTimerJobEndDelegate = std::function<void()>;

    class TimerJob {
    public:
        // Both leave startTime at 0 (not started).
        TimerJob(OnTimerJobEndDelegate onJobEnd, float duration, bool loop);
        TimerJob(OnTimerJobProgressDelegate onJobProgress, OnTimerJobEndDelegate onJobEnd, float duration, bool loop);

        OnTimerJobProgressDelegate onJobProgress;  // may be empty
        OnTimerJobEndDelegate onJobEnd;            // may be empty
        float duration = 0;                        // seconds (of one cycle when looping)
        double startTime = 0;                      // game time of the first tick; 0: not started
        bool loop = false;

        // (now - startTime) / duration: the elapsed fraction, not clamped.
        float getProgress() const;
    };
    using JobPtr = std::shared_ptr<TimerJob>;

    // For the owner's use; the timer never reads it.
    int32_t id = -1;

    // The live job list, oldest first.
    std::vector<JobPtr>& timerJobs() { return _timerJobs; }

    // Unless the timer is playing, clears it first (reset()); then appends the
    // job. Does not enable the timer: call play() afterwards.
    void addJob(JobPtr job);
    // Enables the timer when it holds at least one job.
    void play();
    // Enabled, not empty, and the first job's elapsed fraction below 1. Only
    // the first job is looked at; an unstarted one is measured from time 0.
    bool isPlaying() const;
    // The first job, or null when there is none.
    JobPtr maybeGetJob() const;
    // The one call meant for another thread: only raises a flag, which the
    // next tick acts on by resetting the timer.
    void resetFromOtherThread() { isReset.store(true, std::memory_order_relaxed); }
    // Clears the flag, disables the timer and empties the list.
    void reset();

protected:
    // One tick; a timer does nothing while it is disabled.
    void tick();

private:
    void visit(std::size_t index);

    std::vector<JobPtr> _timerJobs;
    std::atomic<bool> isReset{false};
};

extern template class JobTimer<ProgressDirection::Remaining>;
extern template class JobTimer<ProgressDirection::Elapsed>;

}  // namespace orrery::detail
