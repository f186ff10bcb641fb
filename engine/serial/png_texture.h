// PNG files to textures: RGBA 8-bit, rows bottom to top as the renderer wants.
#pragma once
#include <string>
#include "engine/render/assets.h"

namespace engine::serial {

// Larger images are refused: a phone game has no use for them and a broken
// header must not make us allocate gigabytes.
inline constexpr int MAX_TEXTURE_SIDE = 4096;

// The decoded texture, or null with `problem` set.
TexturePtr decodePng(const std::string& bytes, const std::string& name, std::string& problem);

}  // namespace engine::serial
