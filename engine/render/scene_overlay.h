// Sprites a game lays over the scene's meshes every frame, such as marks on
// its objects. They lie in world space, after the opaque meshes and decals
// and before the transparent meshes: depth-tested, not written to depth,
// blended, both faces shown.
#pragma once
#include "engine/core/scene.h"
#include "engine/render/render_frame.h"
#include "engine/render/sprite_batcher.h"

namespace engine {

class SceneOverlay {
public:
    virtual ~SceneOverlay() = default;
    // Adds this frame's sprites of `scene`, seen as `view` says.
    virtual void addSprites(const Scene& scene, const SceneView& view, SpriteBatcher& out) = 0;
};

}  // namespace engine
