/*
 * Estimates label size from character counts and keeps the list of enabled labels current.
 */
#include "engine/render/world_text.h"
#include "engine/core/enabled_components.h"

namespace engine {

Vec2 WorldText::halfExtentOf(const std::string& text, float size) {
    // Counts UTF-8 lead bytes: one per character.
    float chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80 ? 1.0f : 0.0f;
    // Three characters at size 0.5 give (3 * 0.72 * 0.5 + 0.06) * 0.5 = 0.57 across.
    return Vec2{chars * GLYPH_WIDTH * 0.5f + RIM, 0.5f + RIM} * size;
}

void WorldText::onEnable() { EnabledComponents<WorldText>::add(this); }
void WorldText::onDisable() { EnabledComponents<WorldText>::remove(this); }

}  // namespace engine
