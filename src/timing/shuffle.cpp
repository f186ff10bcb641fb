/*
 * Hands out one generator kept in a function-local static, built at the first call.
 */
#include "src/timing/shuffle.h"

namespace orrery::Utils {

engine::Random& random() {
    static engine::Random generator;
    return generator;
}

}  // namespace orrery::Utils
