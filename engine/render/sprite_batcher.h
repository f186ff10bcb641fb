// Appends textured quads and triangle strips to a list of sprite batches,
// starting a new batch only when the texture changes, so draw order is kept
// and neighbours with one texture share a draw call.
#pragma once
#include <vector>
#include "engine/math/ray.h"
#include "engine/render/render_frame.h"

namespace engine {

// Texture coordinates of a quad: lower-left (x, y) to upper-right.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// The part of its texture a sprite covers; the whole texture without one.
UvRect spriteUv(const Sprite* sprite);

class SpriteBatcher {
public:
    explicit SpriteBatcher(std::vector<SpriteBatch>& out) : out_(out) {}

    // Corners lower-left, lower-right, upper-right, upper-left.
    void addQuad(const TexturePtr& texture, const Vec3 (&corners)[4], UvRect uv, Color color);
    // A flat quad centred at `centre`, spanned by half-extent axes.
    void addQuad(const TexturePtr& texture, Vec3 centre, Vec3 halfRight, Vec3 halfUp, UvRect uv, Color color);
    // A screen rectangle at depth 0.
    void addRect(const TexturePtr& texture, const Rect& rect, UvRect uv, Color color);
    // Vertices in pairs (left, right) along a strip, each pair joined to the next.
    void addStrip(const TexturePtr& texture, const std::vector<SpriteVertex>& pairs);

private:
    SpriteBatch& batchFor(const TexturePtr& texture);
    std::vector<SpriteBatch>& out_;
};

}  // namespace engine
