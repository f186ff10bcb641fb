// Perspective camera. Screen points are pixels, origin at the lower-left
// corner, y up.
//
// `fieldOfView` is the vertical view on a tall screen. On a screen so wide
// that the horizontal view would pass maxHorizontalFieldOfView, the view
// narrows both ways until it does (never below minFieldOfView vertically),
// so that what stands ahead keeps its size on screen; the height
// `narrowingCentre` of the screen (0 bottom, 1 top) keeps what it showed.
#pragma once
#include <cstdint>
#include "engine/core/component.h"
#include "engine/core/enabled_components.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/ray.h"

namespace engine {

class Camera : public Component, public EnabledListed<Camera> {
    ENGINE_COMPONENT(Camera)
public:
    float fieldOfView = 60;              // vertical, degrees
    float maxHorizontalFieldOfView = 0;  // degrees; 0: no limit
    float minFieldOfView = 0;            // vertical, degrees; 0: no limit
    float narrowingCentre = 0.5f;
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
        v("maxHorizontalFieldOfView", maxHorizontalFieldOfView);
        v("minFieldOfView", minFieldOfView);
        v("narrowingCentre", narrowingCentre);
        v("nearClip", nearClip);
        v("farClip", farClip);
        v("background", background);
        v("skyTop", skyTop);
        v("fogStart", fogStart);
        v("fogEnd", fogEnd);
    }

    // The view on a screen of that width / height, in tangents of angles
    // off the view axis (x right, y up): halfHeight above and below the
    // height centreY, aspect times as wide.
    struct Window {
        float halfHeight, centreY, aspect;
        float left() const { return -halfHeight * aspect; }
        float right() const { return halfHeight * aspect; }
        float bottom() const { return centreY - halfHeight; }
        float top() const { return centreY + halfHeight; }
    };
    Window viewWindow(float aspect) const;
    // A ray from the camera through a screen point (screen size from Screen).
    Ray screenPointToRay(Vec2 p) const;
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
