/*
 * Drives a list of tween jobs from update(), which runs only while the component is enabled. For
 * each job a tick computes the progress, calls the progress callback, and then either writes the
 * eased state or, when the time is up, writes the final state, takes the job out of its place and
 * calls the end callback. Callbacks may change the list or the job, so update() holds its own
 * reference to the job and checks the list length and the target again after they have run.
 */
#include "src/timing/tweener.h"
#include <algorithm>
#include <utility>
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/renderers.h"
#include "engine/ui/elements.h"
#include "src/timing/easing.h"

namespace orrery {

using engine::Vec3;

Tweener::TweenJob::TweenJob(engine::Ref<engine::Transform> obj_, std::optional<Vec3> startPosition_,
                            std::optional<Vec3> endPosition_, std::optional<Vec3> startScale_,
                            std::optional<Vec3> endScale_, OnTweenJobProgressDelegate onTweenJobProgress_,
                            OnTweenJobEndDelegate onTweenJobEnd_, float tweenTime_, Interpolator interpolator_,
                            bool loop_, bool alpha_, bool alphaInc_, bool useAnchoredPos_, bool useGlobalPos_)
    : obj(obj_),
      startPosition(startPosition_),
      endPosition(endPosition_),
      startScale(startScale_),
      endScale(endScale_),
      onTweenJobProgress(std::move(onTweenJobProgress_)),
      onTweenJobEnd(std::move(onTweenJobEnd_)),
      tweenTime(tweenTime_),
      loop(loop_),
      alpha(alpha_),
      alphaInc(alphaInc_),
      useAnchoredPos(useAnchoredPos_),
      useGlobalPos(useGlobalPos_),
      interpolator(interpolator_) {}

namespace {

// Clamped to [0, 1] like a lerp's parameter.
float clamp01(float t) { return t < 0 ? 0.0f : (t > 1 ? 1.0f : t); }

// The clamp also trims curves that run slightly over: interpolateBounce gives about 1.00005 at 1,
// and the target still stops at b. From 2 to 10 at 0.25 the result is 4.
Vec3 lerp(Vec3 a, Vec3 b, float t) {
    const float c = clamp01(t);
    return {a.x + (b.x - a.x) * c, a.y + (b.y - a.y) * c, a.z + (b.z - a.z) * c};
}

}  // namespace

// Keeps update() from running until play() or playUnscaledTime() enables the runner.
void Tweener::awake() { setEnabled(false); }

void Tweener::addTweenJob(JobPtr tweenJob) { tweenJobs().push_back(std::move(tweenJob)); }

void Tweener::play() {
    // One clock serves all jobs. A start time already taken is not converted when the clock
    // changes, so choose the clock before the jobs have started.
    useUnscaledTime = false;
    if (!tweenJobs().empty()) setEnabled(true);
}

void Tweener::playUnscaledTime() {
    useUnscaledTime = true;
    if (!tweenJobs().empty()) setEnabled(true);
}

// May be called from a job's callback: update() notices the shorter list and ends its pass.
void Tweener::reset() {
    setEnabled(false);
    tweenJobs().clear();
}

// Stays true after the last job has ended until the next tick finds the list empty and disables
// the runner.
bool Tweener::isPlaying() const { return enabled() || !_tweenJobs.empty(); }

int32_t Tweener::getJobsCount() const { return static_cast<int32_t>(_tweenJobs.size()); }

Tweener::JobPtr Tweener::getCurrentTweenJob() const { return _tweenJobs.empty() ? nullptr : _tweenJobs.front(); }

float Tweener::getTime() const { return useUnscaledTime ? engine::Time::unscaledTime() : engine::Time::time(); }

float Tweener::interpolate(float t, TweenJob::Interpolator interpolator) {
    using I = TweenJob::Interpolator;
    switch (interpolator) {
        case I::LINEAR: return t;
        case I::ACCELERATE: return Utils::interpolateAccelerate(t);
        case I::DECELERATE: return Utils::interpolateDecelerate(t);
        case I::BOUNCE: return Utils::interpolateBounce(t);
        case I::ACCELERATE_DECELERATE: return Utils::interpolateAccelerateDecelerate(t);
        case I::PING_PONG: return Utils::interpolatePingPong(t);
    }
    return t;
}

void Tweener::writePosition(TweenJob& job, Vec3 position) {
    // Requires a live target; update() checks job.obj before each call. useAnchoredPos takes
    // precedence over useGlobalPos, and the z value is ignored for it.
    engine::Transform& target = *job.obj;
    if (job.useAnchoredPos) {
        // A target without a UI rectangle has no anchored position to move.
        if (auto* rect = target.getComponent<engine::RectTransform>())
            rect->anchoredPosition = {position.x, position.y};
    } else if (job.useGlobalPos) {
        target.setPosition(position);
    } else {
        target.setLocalPosition(position);
    }
}

// At p = 0.5 the curve gives 0.75, so a fade in has alpha 0.75 and a fade out 0.25. Only the first
// component found is changed, in the order canvas group, image, sprite renderer; an image on a
// child therefore comes before a sprite renderer on the target itself.
void Tweener::applyFade(TweenJob& job, float p) {
    const float a = Utils::interpolateDecelerate(p);
    const float value = job.alphaInc ? a : 1 - a;
    engine::GameObject& target = job.obj->gameObject();
    if (auto* group = target.getComponent<engine::CanvasGroup>()) {
        group->alpha = value;
        return;
    }
    auto* image = target.getComponent<engine::Image>();
    if (!image) image = target.getComponentInChildren<engine::Image>();
    if (image) {
        image->color.a = value;
        return;
    }
    auto* sprite = target.getComponent<engine::SpriteRenderer>();
    if (!sprite) sprite = target.getComponentInChildren<engine::SpriteRenderer>();
    if (sprite) sprite->color.a = value;
}

void Tweener::update() {
    std::vector<JobPtr>& jobs = tweenJobs();
    if (jobs.empty()) {
        setEnabled(false);
        return;
    }
    // The length is read once: jobs appended during the tick wait for the next.
    const std::size_t count = jobs.size();
    // Going backwards, removing entry i leaves the lower indexes still to be visited unchanged.
    for (std::size_t i = count; i-- > 0;) {
        // A callback shortened the list (by resetting the runner, say): this
        // pass ends here.
        if (i >= jobs.size()) return;
        // Held here so that the job outlives its removal from the list.
        JobPtr job = jobs[i];
        // A list holding only skipped jobs is not empty, so the runner stays enabled.
        if (!job || !job->obj) continue;

        const float now = getTime();
        // Because 0 means not started, a first tick at clock time 0 leaves the job unstarted and
        // the next tick takes the start time again.
        if (job->tweenStartTime == 0) job->tweenStartTime = now;
        // Started at 10 with a tweenTime of 2, a job has a fraction of 0.25 at 10.5.
        const float fraction = (now - job->tweenStartTime) / job->tweenTime;
        // Not std::min: a NaN fraction (0 / 0) counts as 1.
        const float p = fraction < 1 ? fraction : 1.0f;
        job->progress = p;
        if (job->onTweenJobProgress) {
            // A copy: the callback may replace the job's own callback.
            OnTweenJobProgressDelegate onProgress = job->onTweenJobProgress;
            onProgress(*job, p);
        }

        // tweenTime is read again: the callback may have changed it.
        if (job->tweenTime <= now - job->tweenStartTime) {
            // The progress callback may have destroyed the target; the job is still removed and
            // its end callback still called.
            if (job->obj) {
                const bool pingPong = job->interpolator == TweenJob::Interpolator::PING_PONG;
                if (job->startPosition && job->endPosition)
                    writePosition(*job, pingPong ? *job->startPosition : *job->endPosition);
                if (job->startScale && job->endScale)
                    job->obj->setLocalScale(pingPong ? *job->startScale : *job->endScale);
                if (job->alpha) applyFade(*job, p);
            }
            if (job->loop) {
                // In the list twice for a moment; the removal below takes the
                // first occurrence, so the job moves to the end.
                job->tweenStartTime = 0;
                jobs.push_back(job);
            }
            OnTweenJobEndDelegate onEnd = job->onTweenJobEnd;
            // With A, B, C in the list and B looping, the list goes from A, B, C, B to A, C, B. If
            // the progress callback has reset the runner, the entry just appended is the only one
            // and is removed, so the list stays empty.
            auto it = std::find(jobs.begin(), jobs.end(), job);
            if (it != jobs.end()) jobs.erase(it);
            // Called after the removal, so the callback sees a list without the finished job and
            // can add the next one or reset the runner.
            if (onEnd) onEnd();
        } else if (job->obj) {
            // Only position and scale use the eased value; applyFade() takes the plain progress
            // and applies its own curve.
            const float e = interpolate(p, job->interpolator);
            if (job->startPosition && job->endPosition)
                writePosition(*job, lerp(*job->startPosition, *job->endPosition, e));
            if (job->startScale && job->endScale) job->obj->setLocalScale(lerp(*job->startScale, *job->endScale, e));
            if (job->alpha) applyFade(*job, p);
        }
    }
}

}  // namespace orrery
