// The colour-blind symbols: a texture per ball colour, found by material
// name ("Red" -> <directory>/red.png), loaded on first use. A name without
// a file gets no symbol, and is looked up only once.
#pragma once
#include <string>
#include <unordered_map>
#include "engine/render/assets.h"

namespace engine {

class SymbolTextures {
public:
    explicit SymbolTextures(std::string directory) : directory_(std::move(directory)) {}
    TexturePtr forMaterial(const std::string& materialName);

private:
    std::string directory_;
    std::unordered_map<std::string, TexturePtr> loaded_;
};

}  // namespace engine
