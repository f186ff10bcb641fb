/*
 * Ages a fragment by game time, lowers the alpha of its materials near the end and destroys it
 * when its lifetime is up.
 */
#include "services/demolition/fragment_fade.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/renderers.h"

namespace services {

void FragmentFade::onStart() {
    // An empty material slot gets a 1 as placeholder, so the indices match the material list in
    // update().
    if (auto* renderer = getComponent<engine::MeshRenderer>())
        for (const auto& m : renderer->materials()) startAlphas_.push_back(m ? m->color.a : 1);
}

void FragmentFade::update() {
    age_ += engine::Time::deltaTime();
    if (age_ >= lifetime) {
        gameObject().destroy();
        return;
    }
    float remaining = lifetime - age_;
    if (remaining >= fadeDuration) return;
    // Runs from 1 down to 0: with lifetime 3 and fadeDuration 1, an age of 2.25 gives 0.75.
    float share = fadeDuration > 0 ? engine::mathf::clamp01(remaining / fadeDuration) : 0;
    auto* renderer = getComponent<engine::MeshRenderer>();
    if (!renderer) return;
    const auto& materials = renderer->materials();
    for (size_t i = 0; i < materials.size() && i < startAlphas_.size(); ++i) {
        if (!materials[i]) continue;
        materials[i]->transparent = true;
        // Scales the starting alpha, not the current one, or the fade would compound from frame to
        // frame.
        materials[i]->color.a = startAlphas_[i] * share;
    }
}

}  // namespace services
