/*
 * Shatters an object once, by looking at the flag of each Breakable on it first.
 */
#include "services/demolition/breakable.h"
#include "engine/core/game_object.h"

namespace services {

void Breakable::breakApart() {
    for (auto* b : gameObject().getComponents<Breakable>())
        if (b->broken_) return;
    // Set on this component alone; the loop above makes it count for the others.
    broken_ = true;
    shatter(gameObject(), {fragmentCount, fragmentLifetime, pushSpeed});
}

}  // namespace services
