// The physics-step twin of Timer: the same jobs and operations, ticked once
// per physics step (reading the step's game time), and its progress callback
// receives the ELAPSED fraction, 0 on the job's first tick and rising towards
// 1. Its TimerJob is a type of its own, not Timer's.
#pragma once
#include "src/timing/job_timer.h"

namespace orrery {

class FixedTimer : public detail::JobTimer<detail::ProgressDirection::Elapsed> {
    ENGINE_COMPONENT(FixedTimer)
public:
    void fixedUpdate() override;
};

}  // namespace orrery
