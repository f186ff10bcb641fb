// Engine pixels (rows bottom to top, RGBA) to PNG files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes width x height RGBA pixels given bottom row first; false (and an
// error in the log) on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp);

}  // namespace engine
