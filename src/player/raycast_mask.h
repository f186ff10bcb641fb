// Hit test of a non-rectangular image: a press counts only where the
// sprite's pixel under it is not fully transparent, so presses on the
// transparent corners of a round button pass through to what lies behind.
#pragma once
#include <optional>
#include "engine/ui/elements.h"

namespace popshot {

class RaycastMask : public engine::Behaviour, public engine::HitTestFilter {
    ENGINE_COMPONENT(RaycastMask)
public:
    void onStart() override;
    bool isRaycastLocationValid(engine::Vec2 screenPoint) override;
    // The texture pixel under a point given in the element's local
    // coordinates with the lower-left corner as origin; none where a sliced
    // image exactly as wide (or high) as its borders has no centre to hit.
    static std::optional<engine::Vec2> texturePixel(engine::Vec2 p, engine::Vec2 size, const engine::Sprite& sprite,
                                                    engine::ImageType type);

private:
    engine::Ref<engine::Image> _image;
    engine::SpritePtr _sprite;
};

}  // namespace popshot
