// Text placed in the world (damage numbers, labels over enemies). `size` is
// the height of a line in world units. A camera-facing label turns to the
// camera; otherwise it lies in the object's x/y plane, read looking along
// the object's +z axis.
#pragma once
#include <string>
#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {

class WorldText : public Component {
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
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
