// Perspective camera. Screen points are pixels, origin at the lower-left
// corner, y up.
#pragma once
#include <cstdint>
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/ray.h"

namespace engine {

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Color background{0.55f, 0.75f, 0.95f, 1};
    // The sky overhead, shading down to `background` at the horizon; with
    // alpha 0 the sky is `background` all over.
    Color skyTop{0, 0, 0, 0};
    // Distance fog in `background`: none nearer than fogStart, full at
    // fogEnd. No fog unless fogEnd > fogStart.
    float fogStart = 0;
    float fogEnd = 0;
    template <class V>
    void fields(V& v) {
        v("fieldOfView", fieldOfView);
        v("nearClip", nearClip);
        v("farClip", farClip);
        v("background", background);
        v("skyTop", skyTop);
        v("fogStart", fogStart);
        v("fogEnd", fogEnd);
    }

    // A ray from the camera through a screen point (screen size from Screen).
    Ray screenPointToRay(Vec2 screenPoint) const;
    // Screen pixels (x, y) and the depth along the view axis (z).
    Vec3 worldToScreenPoint(Vec3 world) const;

    // The camera the renderer draws with: the most recently enabled one of
    // `scene` that is still enabled, or null.
    static Camera* main(const Scene& scene);
    void onEnable() override;
    void onDisable() override;

private:
    uint64_t enabledOrder_ = 0;
};

}  // namespace engine
