#include "engine/render/png_writer.h"
#include <png.h>
#include "engine/core/log.h"

namespace engine {

namespace {
// A negative row stride makes libpng walk the rows from the buffer's end, so
// the engine's bottom row is written last, at the foot of the picture.
png_int_32 bottomUpStride(int width) { return -static_cast<png_int_32>(width) * 4; }
}  // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp) {
    if (width <= 0 || height <= 0 || rgbaBottomUp.size() < static_cast<size_t>(width) * height * 4) {
        Log::error("Cannot write image '" + path + "': no pixels");
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgbaBottomUp.data(), bottomUpStride(width), nullptr)) {
        Log::error("Cannot write image '" + path + "': " + image.message);
        return false;
    }
    return true;
}

}  // namespace engine
