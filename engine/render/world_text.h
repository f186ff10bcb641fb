// Text placed in the world (damage numbers, labels over enemies). `size` is
// the height of a line in world units. A camera-facing label turns to the
// camera; otherwise it lies in the object's x/y plane, read looking along
// the object's +z axis.
#pragma once
#include <string>
#include "engine/core/component.h"
#include "engine/core/enabled_components.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {

class WorldText : public Component, public EnabledListed<WorldText> {
    ENGINE_COMPONENT(WorldText)
public:
    std::string text;
    float size = 0.5f;
    Color color = Color::white();
    bool faceCamera = true;
    template <class V>
    void fields(V& v) {
        v("text", text);
        v("size", size);
        v("color", color);
        v("faceCamera", faceCamera);
    }
    // Half the width and half the height a one-line text takes in the world,
    // on the safe side: no digit or sign of the default font is wider than
    // GLYPH_WIDTH lines, and the dark rim adds RIM lines all round. Lets
    // labels be kept apart where no font is at hand (headless runs).
    static constexpr float GLYPH_WIDTH = 0.72f, RIM = 0.06f;
    Vec2 halfExtent() const { return halfExtentOf(text, size); }
    static Vec2 halfExtentOf(const std::string& text, float size);
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
