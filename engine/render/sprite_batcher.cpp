/*
 * Turns quads, screen rectangles and strips into vertices and triangle indices, appended to a
 * batch list the caller owns. The centre-and-axes and rectangle forms only work out four corners
 * and hand them to the first addQuad. That method and addStrip get the batch to extend from
 * batchFor, and their indices count from the start of that batch.
 */
#include "engine/render/sprite_batcher.h"

namespace engine {

UvRect spriteUv(const Sprite* sprite) {
    // Covers the whole texture when there is no usable size, which also keeps the divisions below
    // from dividing by zero.
    if (!sprite || !sprite->texture || sprite->texture->width <= 0 || sprite->texture->height <= 0) return {};
    float w = static_cast<float>(sprite->texture->width), h = static_cast<float>(sprite->texture->height);
    const Rect& r = sprite->rect;
    if (r.width <= 0 || r.height <= 0) return {};
    // A 32x32 rect at (64, 0) in a 128x64 texture gives u 0.5 to 0.75 and v 0 to 0.5.
    return {r.x / w, r.y / h, (r.x + r.width) / w, (r.y + r.height) / h};
}

SpriteBatch& SpriteBatcher::batchFor(const TexturePtr& texture) {
    // Compares with the last batch only: textures A, B, A make three batches, since joining both
    // A's would change what covers what.
    if (out_.empty() || out_.back().texture != texture) out_.push_back({texture, {}, {}});
    return out_.back();
}

void SpriteBatcher::addQuad(const TexturePtr& texture, const Vec3 (&c)[4], UvRect uv, Color color) {
    SpriteBatch& b = batchFor(texture);
    auto first = static_cast<uint32_t>(b.vertices.size());
    b.vertices.push_back({c[0], {uv.u0, uv.v0}, color});
    b.vertices.push_back({c[1], {uv.u1, uv.v0}, color});
    b.vertices.push_back({c[2], {uv.u1, uv.v1}, color});
    b.vertices.push_back({c[3], {uv.u0, uv.v1}, color});
    // Two triangles share the diagonal from c[0] to c[2]; in a batch already holding 4 vertices
    // they are 4, 5, 6 and 4, 6, 7.
    b.indices.insert(b.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void SpriteBatcher::addQuad(const TexturePtr& texture, Vec3 centre, Vec3 halfRight, Vec3 halfUp, UvRect uv,
                            Color color) {
    const Vec3 corners[4] = {centre - halfRight - halfUp, centre + halfRight - halfUp, centre + halfRight + halfUp,
                             centre - halfRight + halfUp};
    addQuad(texture, corners, uv, color);
}

void SpriteBatcher::addRect(const TexturePtr& texture, const Rect& r, UvRect uv, Color color) {
    const Vec3 corners[4] = {
        {r.x, r.y, 0}, {r.x + r.width, r.y, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x, r.y + r.height, 0}};
    addQuad(texture, corners, uv, color);
}

void SpriteBatcher::addStrip(const TexturePtr& texture, const std::vector<SpriteVertex>& pairs) {
    // Returns before batchFor, so a strip too short for one quad leaves no empty batch behind.
    if (pairs.size() < 4) return;
    SpriteBatch& b = batchFor(texture);
    auto first = static_cast<uint32_t>(b.vertices.size());
    b.vertices.insert(b.vertices.end(), pairs.begin(), pairs.end());
    for (uint32_t i = 0; i + 3 < pairs.size(); i += 2) {
        uint32_t l0 = first + i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        b.indices.insert(b.indices.end(), {l0, r0, r1, l0, r1, l1});
    }
}

}  // namespace engine
