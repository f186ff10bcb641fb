// The per-frame job timer. A job with only an end callback is a delay; one
// with a progress callback drives an animation of fixed length, and that
// callback receives the REMAINING fraction, 1 on the job's first tick and
// falling towards 0 (convert with 1 - progress before easing). An end
// callback that adds the next job makes a chain.
//
// Use: construct a job, addJob, play:
//
//     timer.addJob(std::make_shared<orrery::Timer::TimerJob>(onEnd, 0.5f, false));
//     timer.play();
//
// A new timer is enabled; its first tick finds no job and disables it unless
// a job was added and play() called before.
#pragma once
#include "src/timing/job_timer.h"

namespace orrery {

class Timer : public detail::JobTimer<detail::ProgressDirection::Remaining> {
    ENGINE_COMPONENT(Timer)
public:
    void update() override;
};

}  // namespace orrery
