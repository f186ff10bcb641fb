/*
 * Draws a symbol quad over each visible ball whose colour has a texture. The constructor fills a
 * map from colour name to texture once; addSprites() then reads the scene's sphere renderers,
 * looks up their material names and hands the quads to the batcher. Nothing is kept between
 * frames, so the setting and changed materials show at the next drawing.
 */
#include "src/targets/colour_blind_symbols.h"
#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>
#include "engine/core/enabled_components.h"
#include "engine/core/game_object.h"
#include "engine/render/renderers.h"
#include "src/settings/settings.h"

namespace popshot {

namespace {
constexpr std::string_view SYMBOLS = "textures/symbols/";
constexpr std::string_view EXTENSION = ".png";

std::string lowerCase(std::string text) {
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
}  // namespace

ColourBlindSymbols::ColourBlindSymbols(engine::serial::ContentLoader& loader, engine::ContentErrors& errors) {
    for (const std::string& file : loader.dir().list(std::string(EXTENSION))) {
        if (!file.starts_with(SYMBOLS)) continue;
        // Cuts off folder and extension: "textures/symbols/red.png" has 24 characters, less 17 and
        // 4 leaves the 3 of "red". Lookups are made in lower case, so the files must be named that
        // way.
        std::string colour = file.substr(SYMBOLS.size(), file.size() - SYMBOLS.size() - EXTENSION.size());
        // Files in deeper folders are not symbols of a colour.
        if (colour.find('/') != std::string::npos) continue;
        std::string path = file.substr(0, file.size() - EXTENSION.size());
        if (engine::TexturePtr texture = loader.loadAsset<engine::Texture>(path, errors))
            byColour_.emplace(colour, texture);
    }
}

std::string ColourBlindSymbols::symbolFile(const std::string& colour) {
    return std::string(SYMBOLS) + lowerCase(colour) + std::string(EXTENSION);
}

engine::TexturePtr ColourBlindSymbols::forMaterial(const std::string& materialName) const {
    auto it = byColour_.find(lowerCase(materialName));
    return it == byColour_.end() ? nullptr : it->second;
}

void ColourBlindSymbols::addSprites(const engine::Scene& scene, const engine::SceneView& view,
                                    engine::SpriteBatcher& out) {
    if (!Settings::get(Setting::ColourBlindSymbols)) return;
    // The symbol lies just in front of the ball, well inside its outline.
    constexpr float LIFT = 1.02f, HALF_SIZE = 0.55f, ASIDE_OFFSET = 0.45f, ASIDE_SHRINK = 0.55f;
    struct Symbol {
        engine::TexturePtr texture;
        engine::Vec3 centre;
        float radius;
        float alpha;
        bool besideDecal;
    };
    std::vector<Symbol> found;
    for (engine::MeshRenderer* r : engine::EnabledComponents<engine::MeshRenderer>::all()) {
        // The list of enabled renderers is not limited to one scene, so those of other scenes are
        // passed over here.
        if (&r->scene() != &scene || r->mesh != engine::MeshShape::Sphere || !r->sharedMaterial()) continue;
        const engine::Material& m = *r->sharedMaterial();
        // A ball that has faded out completely gets no symbol; one still fading passes its alpha
        // on to it.
        if (m.color.a <= 0) continue;
        engine::TexturePtr texture = forMaterial(m.name);
        if (!texture) continue;
        engine::Vec3 s = r->transform().lossyScale();
        // A sphere of scale 1 has radius 0.5; with uneven scales the largest axis counts, so that
        // the symbol is not sunk into the ball. A second material is taken as a decal such as a
        // face.
        found.push_back({texture, r->transform().position(), 0.5f * std::max({s.x, s.y, s.z}), m.color.a,
                         r->sharedMaterials.size() > 1});
    }
    // Grouped by texture, one draw call each; the depth test sorts out overlaps.
    std::stable_sort(found.begin(), found.end(),
                     [](const Symbol& a, const Symbol& b) { return a.texture.get() < b.texture.get(); });
    for (const Symbol& s : found) {
        engine::Vec3 towardCamera = (view.cameraPosition - s.centre).normalized();
        // For a radius of 0.5 the quad lies 0.51 from the centre towards the camera and reaches
        // 0.275 to each side. Beside a decal it moves 0.225 right and 0.225 down and reaches only
        // about 0.151.
        engine::Vec3 centre = s.centre + towardCamera * (s.radius * LIFT);
        float half = s.radius * HALF_SIZE;
        // A face ball keeps its face: the symbol goes small to the lower right.
        if (s.besideDecal) {
            centre += (view.cameraRight - view.cameraUp) * (s.radius * ASIDE_OFFSET);
            half *= ASIDE_SHRINK;
        }
        out.addQuad(s.texture, centre, view.cameraRight * half, view.cameraUp * half, {}, {1, 1, 1, s.alpha});
    }
}

}  // namespace popshot
