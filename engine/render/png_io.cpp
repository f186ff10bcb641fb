/*
 * Converts between PNG files and bottom-up RGBA buffers through libpng's simplified API. Reading
 * takes two calls: the first fetches the size, the second decodes into a buffer allocated in
 * between. Writing checks the buffer, then takes one call.
 */
#include "engine/render/png_io.h"
#include <png.h>
#include <filesystem>
#include "engine/core/log.h"

namespace engine {

namespace {
// A negative row stride makes libpng walk the rows from the buffer's end, so
// the file's top row lands last: the engine's bottom-to-top order.
png_int_32 bottomUpStride(int width) { return -static_cast<png_int_32>(width) * 4; }
}  // namespace

TexturePtr loadPngTexture(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        Log::error("Cannot read image '" + path + "': " + image.message);
        return nullptr;
    }
    // Must be set before PNG_IMAGE_SIZE and the decode, as both go by it; libpng converts whatever
    // the file holds to four 8-bit channels.
    image.format = PNG_FORMAT_RGBA;
    auto texture = std::make_shared<Texture>();
    texture->name = std::filesystem::path(path).stem().string();
    texture->width = static_cast<int>(image.width);
    texture->height = static_cast<int>(image.height);
    texture->rgba.resize(PNG_IMAGE_SIZE(image));
    // For a 2 x 3 image the stride is -8, so the file's top row lands at byte 16 and its last at
    // byte 0.
    if (!png_image_finish_read(&image, nullptr, texture->rgba.data(), bottomUpStride(texture->width), nullptr)) {
        Log::error("Cannot decode image '" + path + "': " + image.message);
        png_image_free(&image);
        return nullptr;
    }
    return texture;
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp) {
    // Widening to size_t before multiplying keeps large sizes from overflowing int. A 2 x 3 image
    // needs 24 bytes; a longer buffer is accepted and its tail ignored.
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
