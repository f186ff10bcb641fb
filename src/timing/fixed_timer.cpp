/*
 * Runs the inherited job list from the physics step callback.
 */
#include "src/timing/fixed_timer.h"

namespace orrery {

void FixedTimer::fixedUpdate() { tick(); }

}  // namespace orrery
