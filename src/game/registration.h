// Makes the game's component types and button handlers known to the engine,
// so that scene data can name them.
#pragma once

namespace engine::serial {
class AssetLoaders;
class ComponentRegistry;
}  // namespace engine::serial

namespace popshot {

void registerGameComponents(engine::serial::ComponentRegistry& registry);
void registerButtonHandlers();
// Everything the game's content names: the engine's component types and
// asset loaders, the demolition components, the game's types and its
// button handlers.
void registerContentTypes(engine::serial::ComponentRegistry& components, engine::serial::AssetLoaders& assets);

}  // namespace popshot
