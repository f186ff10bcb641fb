// Feeds arbitrary bytes to the PNG reader. Whatever the bytes, it must
// answer with a texture within the size limit whose pixels fill it, or with
// what is wrong, without a crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "engine/serial/png_texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem;
    engine::TexturePtr texture =
        engine::serial::decodePng(std::string(reinterpret_cast<const char*>(data), size), "fuzz.png", problem);
    if (!texture) {
        if (problem.empty()) std::abort();
        return 0;
    }
    const int maxSide = engine::serial::MAX_TEXTURE_SIDE;
    if (texture->width < 1 || texture->height < 1 || texture->width > maxSide || texture->height > maxSide ||
        texture->rgba.size() != static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4)
        std::abort();
    return 0;
}
