// The tween runner: moves, scales and fades one target per job from a start
// to an end value over a fixed time along an easing curve.
//
// Use: construct a job, addTweenJob, then play() (scaled game time) or
// playUnscaledTime() (real time, runs on while the game's time scale is 0).
// The runner disables itself when created and runs only after one of those.
//
// Jobs run side by side, each timed from its own first tick, visited from
// the most recently added to the oldest. On every tick a job's progress p is
// min(elapsed / tweenTime, 1); positions and scales follow the job's easing
// curve (clamped to [0, 1]), transparency always follows the decelerating
// curve. When the time is up the final state is written (the start values
// for PING_PONG, the end values otherwise); a looping job then moves to the
// end of the list and starts again at its next tick.
//
// The runner catches nothing: a failure in a callback leaves the tick. A job
// whose target is gone is skipped but stays in the list.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/math/vec.h"

namespace orrery {

class Tweener : public engine::Behaviour {
    ENGINE_COMPONENT(Tweener)
public:
    class TweenJob;
    using OnTweenJobProgressDelegate = std::function<void(TweenJob& job, float progress)>;
    using OnTweenJobEndDelegate = std::function<void()>;

    class TweenJob {
    public:
        // Easing of positions and scales; any other value eases linearly.
        enum class Interpolator : int32_t {
            LINEAR = 0,
            ACCELERATE = 1,             // Utils::interpolateAccelerate
            DECELERATE = 2,             // Utils::interpolateDecelerate
            BOUNCE = 3,                 // Utils::interpolateBounce
            ACCELERATE_DECELERATE = 4,  // Utils::interpolateAccelerateDecelerate
            PING_PONG = 5,              // Utils::interpolatePingPong
        };

        // A position or scale pair with either side empty is not animated.
        TweenJob(engine::Ref<engine::Transform> obj, std::optional<engine::Vec3> startPosition,
                 std::optional<engine::Vec3> endPosition, std::optional<engine::Vec3> startScale,
                 std::optional<engine::Vec3> endScale, OnTweenJobProgressDelegate onTweenJobProgress,
                 OnTweenJobEndDelegate onTweenJobEnd, float tweenTime, Interpolator interpolator, bool loop = false,
                 bool alpha = false, bool alphaInc = true, bool useAnchoredPos = false, bool useGlobalPos = false);

        engine::Ref<engine::Transform> obj;  // the target
        std::optional<engine::Vec3> startPosition;
        std::optional<engine::Vec3> endPosition;
        std::optional<engine::Vec3> startScale;  // local scale
        std::optional<engine::Vec3> endScale;
        OnTweenJobProgressDelegate onTweenJobProgress;  // every tick of the job
        OnTweenJobEndDelegate onTweenJobEnd;            // every end (every cycle when looping)
        float tweenTime = 0;                            // seconds (of one cycle when looping)
        float tweenStartTime = 0;                       // runner's clock at the first tick; 0: not started
        bool loop = false;
        bool alpha = false;           // also fade the target
        bool alphaInc = true;         // fade in (0 to 1) when set, out (1 to 0) when clear
        bool useAnchoredPos = false;  // positions are the UI rectangle's anchored position (x, y)
        bool useGlobalPos = false;    // positions are world positions (else local ones)
        float progress = 0;           // the last progress computed, at most 1
        Interpolator interpolator = Interpolator::LINEAR;
    };
    using JobPtr = std::shared_ptr<TweenJob>;

    void awake() override;
    void update() override;

    // The live job list, oldest first.
    std::vector<JobPtr>& tweenJobs() { return _tweenJobs; }
    // Appends; does not clear older jobs and does not start the runner.
    void addTweenJob(JobPtr tweenJob);
    // Runs on scaled game time; enables the runner when it holds a job.
    void play();
    // Runs on unscaled real time; enables the runner when it holds a job.
    void playUnscaledTime();
    // Disables the runner and drops every job; nothing is moved back.
    void reset();
    // Enabled, or holding at least one job (started or not).
    bool isPlaying() const;
    int32_t getJobsCount() const;
    // The oldest job, or null.
    JobPtr getCurrentTweenJob() const;

private:
    float getTime() const;
    static float interpolate(float t, TweenJob::Interpolator interpolator);
    void writePosition(TweenJob& job, engine::Vec3 position);
    void applyFade(TweenJob& job, float p);

    std::vector<JobPtr> _tweenJobs;
    bool useUnscaledTime = false;
};

}  // namespace orrery
