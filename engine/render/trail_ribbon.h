// The ribbon a trail leaves: a pair of vertices per recorded point, turned
// to face the camera, narrowing and fading from the newest point to the
// oldest, which vanishes as it reaches the trail's time.
#pragma once
#include <vector>
#include "engine/render/render_frame.h"
#include "engine/render/renderers.h"

namespace engine {

// Empty for fewer than two points.
std::vector<SpriteVertex> buildTrailRibbon(const TrailRenderer& trail, float now, Vec3 cameraPosition);

}  // namespace engine
