// Loaders of the engine's own assets: textures (.png), sprites (.sprite.json,
// or a whole texture), materials (materials/*.json), sounds (.wav) and
// animator controllers (.controller.json).
#pragma once
#include "engine/serial/asset_loaders.h"

namespace engine::serial {

void registerEngineAssetLoaders(AssetLoaders& loaders);

}  // namespace engine::serial
