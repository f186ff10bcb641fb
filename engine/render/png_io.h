// PNG files to and from engine textures (rows bottom to top, RGBA).
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "engine/render/assets.h"

namespace engine {

// Null (and an error in the log) when the file cannot be read as a PNG.
TexturePtr loadPngTexture(const std::string& path);

// Writes width x height RGBA pixels given bottom row first; false (and an
// error in the log) on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp);

}  // namespace engine
