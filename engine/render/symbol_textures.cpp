/*
 * Finds a symbol texture by lower-casing the material name into a PNG file name, and remembers the
 * result under the name as given.
 */
#include "engine/render/symbol_textures.h"
#include <algorithm>
#include <cctype>
#include <filesystem>
#include "engine/render/png_io.h"

namespace engine {

TexturePtr SymbolTextures::forMaterial(const std::string& materialName) {
    if (materialName.empty()) return nullptr;
    auto it = loaded_.find(materialName);
    if (it != loaded_.end()) return it->second;
    std::string file = materialName;
    std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
    std::filesystem::path path = std::filesystem::path(directory_) / (file + ".png");
    TexturePtr texture = std::filesystem::is_regular_file(path) ? loadPngTexture(path.string()) : nullptr;
    // Null is stored too, so a missing file costs one disk check per name.
    loaded_.emplace(materialName, texture);
    return texture;
}

}  // namespace engine
