/*
 * Decodes a PNG held in memory with libpng's simplified API, first reading the header to check the
 * size, then allocating the pixels and decoding into them.
 */
#include "engine/serial/png_texture.h"
#include <png.h>

namespace engine::serial {

TexturePtr decodePng(const std::string& bytes, const std::string& name, std::string& problem) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        problem = std::string("not a readable PNG: ") + image.message;
        return nullptr;
    }
    // Checked before the buffer is sized from the header, which caps it at 4096 x 4096 x 4 bytes,
    // or 64 MiB.
    if (image.width == 0 || image.height == 0 || image.width > MAX_TEXTURE_SIDE || image.height > MAX_TEXTURE_SIDE) {
        png_image_free(&image);
        problem = "PNG size " + std::to_string(image.width) + "x" + std::to_string(image.height) + " is outside 1.." +
                  std::to_string(MAX_TEXTURE_SIDE);
        return nullptr;
    }
    // Must be set before the size and stride macros, which depend on it: 2x3 pixels give 8 bytes a
    // row and 24 in all.
    image.format = PNG_FORMAT_RGBA;
    auto texture = std::make_shared<Texture>();
    texture->name = name;
    texture->width = static_cast<int>(image.width);
    texture->height = static_cast<int>(image.height);
    texture->rgba.resize(PNG_IMAGE_SIZE(image));
    // A negative stride stores the last row first: rows bottom to top.
    auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, texture->rgba.data(), stride, nullptr)) {
        problem = std::string("broken PNG data: ") + image.message;
        png_image_free(&image);
        return nullptr;
    }
    return texture;
}

}  // namespace engine::serial
