/*
 * Runs the fuse: explode() stores the game time at which it ends, and update() breaks the object
 * in the first frame at or past that time.
 */
#include "services/demolition/fragment_explosion.h"
#include "engine/core/time.h"

namespace services {

void FragmentExplosion::explode(float delay) {
    if (broken() || fuseBurning()) return;
    if (delay <= 0) {
        breakApart();
        return;
    }
    fuseEnds_ = engine::Time::time() + delay;
}

void FragmentExplosion::update() {
    if (!fuseEnds_ || engine::Time::time() < *fuseEnds_) return;
    fuseEnds_.reset();
    breakApart();
}

}  // namespace services
