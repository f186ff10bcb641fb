#include "engine/render/world_text.h"
#include "engine/core/enabled_components.h"

namespace engine {

void WorldText::onEnable() { EnabledComponents<WorldText>::add(this); }
void WorldText::onDisable() { EnabledComponents<WorldText>::remove(this); }

}  // namespace engine
