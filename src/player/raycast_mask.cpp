/*
 * Maps a screen point to the element's rectangle, then to a pixel of its sprite, and accepts the
 * point when that pixel's alpha is above zero. The image is looked up once in onStart(), so until
 * then each test fails. A texture that cannot be read makes the filter remove itself.
 */
#include "src/player/raycast_mask.h"
#include <cmath>
#include <exception>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"

namespace popshot {

void RaycastMask::onStart() { _image = getComponent<engine::Image>(); }

std::optional<engine::Vec2> RaycastMask::texturePixel(engine::Vec2 p, engine::Vec2 size, const engine::Sprite& sprite,
                                                      engine::ImageType type) {
    const engine::Rect& s = sprite.rect;
    float w = size.x, h = size.y;
    if (type == engine::ImageType::Sliced) {
        float l = sprite.border.x, b = sprite.border.y, r = sprite.border.z, t = sprite.border.w;
        // Borders keep their size in pixels and only the centre stretches. With borders of 10, an
        // element 100 wide and a sprite 40 wide starting at 0, x = 50 maps to 10 + 40 / 80 * 20 =
        // 20, while x = 95 lies 5 from the right edge and maps to 35.
        float centreWidth = w - l - r, centreHeight = h - b - t;
        bool inCentreColumn = p.x >= l && p.x <= w - r, inCentreRow = p.y >= b && p.y <= h - t;
        // An element exactly as wide (or high) as its borders has a centre
        // band of no size: nothing there to hit.
        if ((inCentreColumn && centreWidth == 0) || (inCentreRow && centreHeight == 0)) return std::nullopt;
        float x = p.x < l          ? s.x + p.x
                  : inCentreColumn ? s.x + l + (p.x - l) / centreWidth * (s.width - l - r)
                                   : s.x + s.width - (w - p.x);
        float y = p.y < b       ? s.y + p.y
                  : inCentreRow ? s.y + b + (p.y - b) / centreHeight * (s.height - b - t)
                                : s.y + s.height - (h - p.y);
        return engine::Vec2{std::floor(x), std::floor(y)};
    }
    // Other image types are treated as stretched as a whole: halfway across the element is halfway
    // across the sprite.
    return engine::Vec2{std::floor(s.x + s.width * p.x / w), std::floor(s.y + s.height * p.y / h)};
}

bool RaycastMask::isRaycastLocationValid(engine::Vec2 screenPoint) {
    // Once removed, the image is a plain rectangle again.
    if (isDestroyRequested()) return true;
    engine::Image* image = _image.get();
    // The sprite is read afresh at each test, so a sprite swapped at run time is tested by its own
    // pixels.
    _sprite = image ? image->sprite : nullptr;
    auto* rt = getComponent<engine::RectTransform>();
    if (!image || !_sprite || !rt) return false;
    // Screen point to the element's local coordinates (origin at its pivot).
    engine::Canvas* canvas = getComponentInParent<engine::Canvas>(true);
    engine::Vec2 c = canvas ? canvas->screenToCanvas(screenPoint) : screenPoint;
    engine::Vec2 size = rt->size();
    engine::Vec2 local{c.x - (rt->rect.x + rt->pivot.x * size.x), c.y - (rt->rect.y + rt->pivot.y * size.y)};
    engine::Vec2 p{local.x + rt->pivot.x * size.x, local.y + rt->pivot.y * size.y};
    std::optional<engine::Vec2> pixel = texturePixel(p, size, *_sprite, image->type);
    if (!pixel) return false;
    try {
        if (!_sprite->texture) throw std::runtime_error("sprite has no texture");
        return _sprite->texture->alphaAt(static_cast<int>(pixel->x), static_cast<int>(pixel->y)) > 0;
    } catch (const std::exception& e) {
        engine::Log::error(
            std::string("Mask texture not readable, set your sprite to Texture Type 'Advanced' and check "
                        "'Read/Write Enabled' message: ") +
            e.what());
        // This press is refused, but the removal lets later ones count on the whole rectangle and
        // keeps the error from being logged at each test.
        destroy();
        return false;
    }
}

}  // namespace popshot
