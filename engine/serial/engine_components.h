// The engine's own component types, by the names content files use.
#pragma once
#include "engine/serial/component_registry.h"

namespace engine::serial {

void registerEngineComponents(ComponentRegistry& registry);

}  // namespace engine::serial
