/*
 * Tracks enabled directional lights and picks, for a scene, the one enabled last, or null without
 * any.
 */
#include "engine/render/light.h"
#include "engine/core/enabled_components.h"
#include "engine/core/game_object.h"

namespace engine {

DirectionalLight* DirectionalLight::main(const Scene& scene) {
    DirectionalLight* best = nullptr;
    for (DirectionalLight* l : EnabledComponents<DirectionalLight>::all())
        if (&l->scene() == &scene && (!best || l->enabledOrder_ > best->enabledOrder_)) best = l;
    return best;
}

void DirectionalLight::onEnable() {
    static uint64_t counter = 0;
    // Numbers start at 1 and grow across all scenes, so enabling a light again makes it the
    // newest.
    enabledOrder_ = ++counter;
    EnabledComponents<DirectionalLight>::add(this);
}

void DirectionalLight::onDisable() { EnabledComponents<DirectionalLight>::remove(this); }

}  // namespace engine
