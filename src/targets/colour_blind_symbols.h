// The colour-blind symbols: with the setting on, every ball is marked with
// the symbol of its colour, so that no colour has to be told apart by hue
// alone. A ball's colour is its material's name ("Red"), its symbol the
// texture textures/symbols/red.png of the content; a colour without one
// gets no symbol.
#pragma once
#include <map>
#include <string>
#include "engine/render/scene_overlay.h"
#include "engine/serial/content_loader.h"

namespace popshot {

class ColourBlindSymbols final : public engine::SceneOverlay {
public:
    // Loads every symbol of the content; a broken one is reported in `errors`
    // and left out.
    ColourBlindSymbols(engine::serial::ContentLoader& loader, engine::ContentErrors& errors);

    // The content file of a colour's symbol: "Red" -> textures/symbols/red.png.
    static std::string symbolFile(const std::string& colour);
    // The symbol of a material's colour, or null.
    engine::TexturePtr forMaterial(const std::string& materialName) const;
    void addSprites(const engine::Scene& scene, const engine::SceneView& view, engine::SpriteBatcher& out) override;

private:
    std::map<std::string, engine::TexturePtr> byColour_;  // by lower-case colour name
};

}  // namespace popshot
