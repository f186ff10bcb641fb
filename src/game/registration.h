// Makes the game's component types and button handlers known to the engine,
// so that scene data can name them.
#pragma once

namespace engine::serial {
class ComponentRegistry;
}

namespace popshot {

void registerGameComponents(engine::serial::ComponentRegistry& registry);
void registerButtonHandlers();

}  // namespace popshot
