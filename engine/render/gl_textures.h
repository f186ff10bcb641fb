// Engine textures on the GPU, uploaded the first time they are drawn. The
// handle goes into Texture::gpuHandle; a texture that is gone (its last
// shared pointer released) has its GPU copy deleted by collectGarbage().
#pragma once
#include <memory>
#include <unordered_map>
#include "engine/render/assets.h"

namespace engine {

class GlTextures {
public:
    GlTextures();  // needs a current context
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // The GPU texture for `texture`; a white pixel for null or empty ones.
    unsigned handleFor(const TexturePtr& texture);
    // The white pixel's handle: what handleFor gives a mesh or sprite drawn
    // in its colour alone.
    unsigned white() const { return white_; }
    void collectGarbage();

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        unsigned handle;
    };
    std::unordered_map<const Texture*, Entry> entries_;
    unsigned white_ = 0;
};

}  // namespace engine
