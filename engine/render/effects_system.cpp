#include "engine/render/effects_system.h"
#include "engine/core/enabled_components.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"

namespace engine {

void EffectsSystem::afterUpdate(float dt) {
    // simulate() only moves particles, so the list cannot change under the loop.
    for (ParticleSystem* ps : EnabledComponents<ParticleSystem>::all())
        if (&ps->scene() == &scene_) ps->simulate(dt);
    for (TrailRenderer* t : EnabledComponents<TrailRenderer>::all())
        if (&t->scene() == &scene_) t->record(t->transform().position(), Time::time());
}

}  // namespace engine
