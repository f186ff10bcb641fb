#include "src/timing/job_timer.h"
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace orrery::detail {

namespace {
// Game time is read unrounded, but frame times are floats, so the frames of a
// job add up to its duration only within their rounding (ten frames of 1/50 s
// make a hair less than 0.2 s). A job short of its time by no more than this
// fraction of its length has had its time.
constexpr double ROUNDING_SLACK = 1e-6;

bool timeIsUp(double elapsed, float duration) { return duration - ROUNDING_SLACK * std::fabs(duration) <= elapsed; }
}  // namespace

template <ProgressDirection Direction>
JobTimer<Direction>::TimerJob::TimerJob(OnTimerJobEndDelegate end, float duration_, bool loop_)
    : onJobEnd(std::move(end)), duration(duration_), loop(loop_) {}

template <ProgressDirection Direction>
JobTimer<Direction>::TimerJob::TimerJob(OnTimerJobProgressDelegate progress, OnTimerJobEndDelegate end, float duration_,
                                        bool loop_)
    : onJobProgress(std::move(progress)), onJobEnd(std::move(end)), duration(duration_), loop(loop_) {}

template <ProgressDirection Direction>
float JobTimer<Direction>::TimerJob::getProgress() const {
    return static_cast<float>((engine::Time::timeAsDouble() - startTime) / duration);
}

template <ProgressDirection Direction>
void JobTimer<Direction>::addJob(JobPtr job) {
    if (!isPlaying()) reset();
    timerJobs().push_back(std::move(job));
}

template <ProgressDirection Direction>
void JobTimer<Direction>::play() {
    if (!timerJobs().empty()) setEnabled(true);
}

template <ProgressDirection Direction>
bool JobTimer<Direction>::isPlaying() const {
    if (!enabled() || _timerJobs.empty()) return false;
    const TimerJob* first = _timerJobs.front().get();
    if (!first) return false;
    return (engine::Time::timeAsDouble() - first->startTime) / first->duration < 1 - ROUNDING_SLACK;
}

template <ProgressDirection Direction>
typename JobTimer<Direction>::JobPtr JobTimer<Direction>::maybeGetJob() const {
    return _timerJobs.empty() ? nullptr : _timerJobs.front();
}

template <ProgressDirection Direction>
void JobTimer<Direction>::reset() {
    isReset.store(false, std::memory_order_relaxed);
    setEnabled(false);
    timerJobs().clear();
}

template <ProgressDirection Direction>
void JobTimer<Direction>::tick() {
    if (isReset.load(std::memory_order_relaxed)) reset();
    if (timerJobs().empty()) {
        // Also the tick after the one that ended the last job.
        setEnabled(false);
        return;
    }
    // The length is read once: jobs appended during the tick wait for the next.
    const std::size_t count = timerJobs().size();
    for (std::size_t i = count; i-- > 0;) {
        try {
            visit(i);
        } catch (const std::exception& e) {
            engine::Log::warning(std::string("Timer exception: ") + e.what());
        } catch (...) {
            engine::Log::warning("Timer exception: unknown exception (not derived from std::exception)");
        }
    }
}

template <ProgressDirection Direction>
void JobTimer<Direction>::visit(std::size_t index) {
    std::vector<JobPtr>& jobs = timerJobs();
    // A callback may have shortened the list (by resetting this timer, say).
    if (index >= jobs.size())
        throw std::out_of_range("job index " + std::to_string(index) + " is out of range, the list holds " +
                                std::to_string(jobs.size()) + " jobs");
    // Held here so that the job outlives its removal from the list.
    JobPtr job = jobs[index];
    if (!job) throw std::invalid_argument("the job at index " + std::to_string(index) + " is null");

    const double now = engine::Time::timeAsDouble();
    if (job->startTime == 0) job->startTime = now;
    const double elapsed = now - job->startTime;
    if (timeIsUp(elapsed, job->duration)) {
        if (job->loop) {
            // In the list twice for a moment; the removal below takes the
            // first occurrence, so the job moves to the end.
            job->startTime = 0;
            jobs.push_back(job);
        }
        OnTimerJobEndDelegate onEnd = job->onJobEnd;
        auto it = std::find(jobs.begin(), jobs.end(), job);
        if (it != jobs.end()) jobs.erase(it);
        if (onEnd) onEnd();
    } else if (job->onJobProgress) {
        const auto fraction = static_cast<float>(elapsed / job->duration);
        // A copy: the callback may replace the job's own callback.
        OnTimerJobProgressDelegate onProgress = job->onJobProgress;
        if constexpr (Direction == ProgressDirection::Remaining)
            onProgress(1 - fraction);
        else
            onProgress(fraction);
    }
}

template class JobTimer<ProgressDirection::Remaining>;
template class JobTimer<ProgressDirection::Elapsed>;

}  // namespace orrery::detail
