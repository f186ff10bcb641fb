#include "src/timing/timer.h"

namespace orrery {

void Timer::update() { tick(); }

}  // namespace orrery
