// Checks a whole content directory: every JSON file is loaded the way the
// game would load it (assets, prefabs, scenes), with validators, but nothing
// is started. Every error is returned once, in groups in this order:
// unreadable files and malformed JSON; asset files (materials, sprites,
// controllers, ...); prefabs (files under prefabs/); scenes (every other
// JSON file). Earlier groups come first because their faults break later
// files, which then give no errors of their own for it (a prefab that was
// refused is reported in its file only), so the list holds every error a
// load of the game could give.
#pragma once
#include <filesystem>
#include "engine/json/content_error.h"
#include "engine/serial/asset_loaders.h"
#include "engine/serial/component_registry.h"

namespace engine::serial {

ContentErrors validateContent(const ComponentRegistry& components, const AssetLoaders& assets,
                              const std::filesystem::path& dir = "content");

}  // namespace engine::serial
