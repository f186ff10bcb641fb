// Root of a screen-space user interface. The canvas is designed at a
// reference resolution of 1080 x 1920 and scaled to "shrink to fit": one
// canvas unit is min(screenWidth / 1080, screenHeight / 1920) pixels, so the
// whole reference area is always visible and the canvas grows in the other
// direction on screens of another shape (a landscape screen gets a wide
// canvas, 1920 units high). With scaleByShortSide, one unit is instead the
// screen's short side / 1080 pixels: an element keeps its size on the
// screen when the device turns, and the canvas is 1080 units across its
// short side whichever way up. Elements with a LandscapeRect take that
// placement while the screen is wider than tall. Canvas units and screen
// pixels share the origin at the lower-left corner, y up.
#pragma once
#include <cstdint>
#include "engine/core/component.h"
#include "engine/math/ray.h"
#include "engine/math/vec.h"

namespace engine {

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    static constexpr Vec2 REFERENCE_RESOLUTION{1080, 1920};

    // Canvases with a higher order draw over (and take the pointer before)
    // lower ones; equal orders follow hierarchy order.
    int sortingOrder = 0;
    bool scaleByShortSide = false;
    template <class V>
    void fields(V& v) {
        v("sortingOrder", sortingOrder);
        v("scaleByShortSide", scaleByShortSide);
    }

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The whole screen in canvas units.
    Vec2 size() const;
    Vec2 canvasToScreen(Vec2 point) const { return point * scaleFactor(); }
    Vec2 screenToCanvas(Vec2 point) const { return point / scaleFactor(); }
    Rect canvasToScreen(const Rect& rect) const;

    // Writes RectTransform::rect of this object (the whole canvas) and of the
    // UI objects under it, inactive ones included so a panel shown by a
    // handler is already in place. A child without a RectTransform is not a
    // UI object: neither it nor anything under it is laid out.
    void layout();

    // Bumped whenever a canvas starts or stops taking part (enabled on an
    // active object or not), in any scene: the UI looks its canvases up
    // again only then, not at every change of the hierarchy.
    static uint64_t takingPartVersion() { return takingPartVersion_; }
    void onEnable() override { ++takingPartVersion_; }
    void onDisable() override { ++takingPartVersion_; }

private:
    static inline uint64_t takingPartVersion_ = 0;
};

}  // namespace engine
