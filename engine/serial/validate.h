// Checks a whole content directory: every JSON file is loaded the way the
// game would load it (assets, prefabs, scenes), with validators, but nothing
// is started. The errors of the first group that has any are returned, in
// this order: unreadable files and malformed JSON; asset files (materials, sprites, controllers,
// ...); prefabs (files under prefabs/); scenes (every other JSON file).
// Earlier groups come first because their faults cause later ones. Files
// under `keptApart` (folder names, "plans") are only read as JSON: they are
// not scene data, and whoever owns them checks them.
#pragma once
#include <filesystem>
#include <string>
#include <vector>
#include "engine/json/content_error.h"
#include "engine/serial/asset_loaders.h"
#include "engine/serial/component_registry.h"

namespace engine::serial {

ContentErrors validateContent(const ComponentRegistry& components, const AssetLoaders& assets,
                              const std::filesystem::path& dir = "content",
                              const std::vector<std::string>& keptApart = {});

}  // namespace engine::serial
