/*
 * Registers enabled mesh, sprite and trail renderers in a list per type, gives a mesh renderer its
 * own material copies on demand, and ages and extends a trail's points.
 */
#include "engine/render/renderers.h"
#include <algorithm>
#include "engine/core/enabled_components.h"

namespace engine {

void MeshRenderer::setSharedMaterial(MaterialPtr m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials[0] = std::move(m);
    // The next materials() call copies every slot again, even those already copied.
    ownsMaterials_ = false;
}

const std::vector<MaterialPtr>& MeshRenderer::materials() {
    // Copying waits for the first call, so changes made through the result miss other holders of
    // the originals; null slots stay null.
    if (!ownsMaterials_) {
        for (auto& m : sharedMaterials)
            if (m) m = std::make_shared<Material>(*m);
        ownsMaterials_ = true;
    }
    return sharedMaterials;
}

void MeshRenderer::onEnable() { EnabledComponents<MeshRenderer>::add(this); }
void MeshRenderer::onDisable() { EnabledComponents<MeshRenderer>::remove(this); }
void SpriteRenderer::onEnable() { EnabledComponents<SpriteRenderer>::add(this); }
void SpriteRenderer::onDisable() { EnabledComponents<SpriteRenderer>::remove(this); }
void TrailRenderer::onEnable() { EnabledComponents<TrailRenderer>::add(this); }
void TrailRenderer::onDisable() { EnabledComponents<TrailRenderer>::remove(this); }

void TrailRenderer::record(Vec3 position, float now) {
    // Closer points than this add nothing visible but cost vertices.
    constexpr float MIN_STEP = 0.02f;
    // Relies on `now` never decreasing: points then lie oldest first, and the first one younger
    // than `time` ends the expired run. This happens even when not emitting, so an idle trail
    // still shrinks away.
    auto expired = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time < time; });
    points_.erase(points_.begin(), expired);
    // Distance is taken from the last kept point, so slow motion adds up: at 0.015 a call in a
    // straight line, the second call is 0.03 away and records.
    if (emitting && (points_.empty() || sqrDistance(points_.back().position, position) > MIN_STEP * MIN_STEP))
        points_.push_back({position, now});
}

}  // namespace engine
