// The UI half of FrameBuilder: images (simple and nine-sliced) and texts in
// painting order, and the overlay.
#include <algorithm>
#include <cmath>
#include "engine/render/frame_builder.h"
#include "engine/render/sprite_batcher.h"

namespace engine {

namespace {

// Nine pieces: the corners keep their size, the edges stretch one way and
// the middle both. Borders wider than the rectangle shrink to fit.
void addSliced(SpriteBatcher& batcher, const UiImageDraw& image) {
    const Sprite& sprite = *image.sprite;
    const Texture& texture = *sprite.texture;
    UvRect uv = spriteUv(&sprite);
    const Rect& r = image.rect;
    float s = image.borderScale;
    float l = sprite.border.x * s, b = sprite.border.y * s, rt = sprite.border.z * s, t = sprite.border.w * s;
    float fitX = l + rt > r.width && l + rt > 0 ? r.width / (l + rt) : 1.0f;
    float fitY = b + t > r.height && b + t > 0 ? r.height / (b + t) : 1.0f;
    float xs[4] = {r.x, r.x + l * fitX, r.x + r.width - rt * fitX, r.x + r.width};
    float ys[4] = {r.y, r.y + b * fitY, r.y + r.height - t * fitY, r.y + r.height};
    float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    float us[4] = {uv.u0, uv.u0 + sprite.border.x / tw, uv.u1 - sprite.border.z / tw, uv.u1};
    float vs[4] = {uv.v0, uv.v0 + sprite.border.y / th, uv.v1 - sprite.border.w / th, uv.v1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            batcher.addRect(sprite.texture, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                            {us[i], vs[j], us[i + 1], vs[j + 1]}, image.color);
        }
}

void addImage(SpriteBatcher& batcher, const UiImageDraw& image) {
    if (image.color.a <= 0 || image.rect.width <= 0 || image.rect.height <= 0) return;
    bool textured = image.sprite && image.sprite->texture && image.sprite->texture->width > 0;
    if (image.sliced && textured) return addSliced(batcher, image);
    batcher.addRect(textured ? image.sprite->texture : nullptr, image.rect, spriteUv(image.sprite.get()), image.color);
}

// Light text gets a dark outline, which it needs over the sky or the road;
// dark text sits on light cards and buttons, where an outline only smudges.
bool wantsOutline(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b > 0.4f; }

void addText(SpriteBatcher& batcher, TextCache& cache, const UiTextDraw& text) {
    if (text.color.a <= 0) return;
    int pixelSize = static_cast<int>(std::lround(text.pixelSize));
    bool outlined = wantsOutline(text.color);
    TexturePtr texture = cache.get(text.text, pixelSize, outlined);
    if (!texture) return;
    const Rect& r = text.rect;
    // A line wider than its box is drawn smaller, so it stays inside it
    // whatever the screen's size.
    if (static_cast<float>(texture->width) > r.width && r.width > 0) {
        int fitting = static_cast<int>(static_cast<float>(pixelSize) * r.width / static_cast<float>(texture->width));
        if (fitting <= 0) return;
        texture = cache.get(text.text, fitting, outlined);
        if (!texture) return;
    }
    float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    float x = text.align == UiTextAlign::Left    ? r.x
              : text.align == UiTextAlign::Right ? r.x + r.width - w
                                                 : r.x + (r.width - w) * 0.5f;
    // Whole pixels keep the glyphs sharp.
    batcher.addRect(texture, {std::round(x), std::round(r.y + (r.height - h) * 0.5f), w, h}, {}, text.color);
}

}  // namespace

void FrameBuilder::buildUi(const UiDrawList& list, RenderFrame& out) {
    out.ui.clear();
    SpriteBatcher batcher(out.ui);
    for (const UiDraw& item : list.items) {
        if (const auto* image = std::get_if<UiImageDraw>(&item))
            addImage(batcher, *image);
        else
            addText(batcher, text_, std::get<UiTextDraw>(item));
    }
}

void appendOverlay(UiDrawList& list, const std::string& message, int screenWidth, int screenHeight) {
    float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    list.items.push_back(UiImageDraw{{0, 0, w, h}, nullptr, {0, 0, 0, 0.6f}});
    UiTextDraw text;
    text.rect = {0, 0, w, h};
    text.text = message;
    text.pixelSize = std::min(h / 24, w / 20);
    list.items.push_back(text);
}

}  // namespace engine
