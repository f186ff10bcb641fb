// Render assets shared by reference: textures, sprites and materials.
// A material is shared by every renderer that holds it, so changing its
// colour changes all of them; per-renderer copies are made on request.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "engine/math/color.h"
#include "engine/math/ray.h"
#include "engine/math/vec.h"

namespace engine {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows bottom to top, 4 bytes a pixel
    bool readable = true;       // pixels kept on the CPU side for hit tests
    uint32_t gpuHandle = 0;     // owned by the renderer back end

    // Alpha of pixel (x, y), origin at the lower-left corner. Throws
    // std::runtime_error when the pixels are not readable.
    float alphaAt(int x, int y) const;
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;    // area inside the texture, texture pixels
    Vec4 border;  // nine-slice border: left (x), bottom (y), right (z), top (w)
};

struct Material {
    std::string name;
    Color color = Color::white();
    std::shared_ptr<Texture> mainTexture;
    bool transparent = false;
};

using MaterialPtr = std::shared_ptr<Material>;
using TexturePtr = std::shared_ptr<Texture>;
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
