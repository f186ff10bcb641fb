/*
 * Reads the alpha of single pixels from a texture's CPU copy.
 */
#include "engine/render/assets.h"
#include <stdexcept>

namespace engine {

float Texture::alphaAt(int x, int y) const {
    if (!readable || rgba.size() < static_cast<size_t>(width) * height * 4)
        throw std::runtime_error("Texture '" + name + "' is not readable");
    // Points outside take the nearest edge pixel: at width 4, x = 7 reads column 3.
    x = x < 0 ? 0 : (x >= width ? width - 1 : x);
    y = y < 0 ? 0 : (y >= height ? height - 1 : y);
    return static_cast<float>(rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]) / 255.0f;
}

}  // namespace engine
