/*
 * Turns the bytes or JSON of an asset file into the engine's shared asset objects. Each loader
 * gets an AssetContext that supplies the content, loads other assets it names and collects errors;
 * a null result means no asset could be made. Sprites build on textures, either through a field of
 * their own file or by wrapping an image directly. The registration function at the end ties each
 * loader to an asset type and a file ending.
 */
#include "engine/serial/engine_assets.h"
#include "engine/anim/animator_controller_loader.h"
#include "engine/audio/audio_source.h"
#include "engine/render/assets.h"
#include "engine/serial/asset_context.h"
#include "engine/serial/png_texture.h"
#include "engine/serial/wav_sound.h"

namespace engine::serial {

namespace {

TexturePtr loadTexture(AssetContext& c) {
    std::string problem;
    auto texture = decodePng(c.bytes(), c.name(), problem);
    if (!texture) c.error("", problem);
    return texture;
}

SoundClipPtr loadSound(AssetContext& c) {
    std::string problem;
    auto clip = decodeWav(c.bytes(), c.name(), problem);
    if (!clip) c.error("", problem);
    return clip;
}

// A field that cannot be read does not make the result null: the error stays in the context and
// the material keeps its default for that field.
MaterialPtr loadMaterial(AssetContext& c) {
    const Json* json = c.json();
    if (!json) return nullptr;
    auto material = std::make_shared<Material>();
    material->name = c.name();
    c.readFields(*json, "a material", [&](auto& v) {
        v("color", material->color);
        v("mainTexture", material->mainTexture);
        v("transparent", material->transparent);
    });
    return material;
}

// Edges may touch: in a texture 64 wide, x 48 with width 16 ends at 64 and fits, while width 17
// does not. Negative sizes are refused separately, since they would pass the sums.
bool inside(const Rect& r, const Texture& t) {
    return r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 && r.x + r.width <= static_cast<float>(t.width) &&
           r.y + r.height <= static_cast<float>(t.height);
}

SpritePtr loadSpriteFile(AssetContext& c) {
    const Json* json = c.json();
    if (!json) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = c.name();
    std::optional<Rect> rect;
    c.readFields(*json, "a sprite", [&](auto& v) {
        v("texture", sprite->texture);
        v("rect", rect);
        v("border", sprite->border);
    });
    // Stops before the checks below, so a texture that was named but failed to load is not
    // reported a second time as missing.
    if (c.failed()) return nullptr;
    // The second test catches "texture": null, where the key is present but leaves the pointer
    // empty.
    if (!json->contains("texture") || !sprite->texture) {
        c.error("texture", "missing required field 'texture'");
        return nullptr;
    }
    const Texture& t = *sprite->texture;
    // Without a rect the sprite covers the whole texture. This has to wait until the texture is
    // loaded, because its size is the default.
    sprite->rect = rect.value_or(Rect{0, 0, static_cast<float>(t.width), static_cast<float>(t.height)});
    if (!inside(sprite->rect, t)) {
        c.error("rect", "the rectangle does not fit inside the " + std::to_string(t.width) + "x" +
                            std::to_string(t.height) + " texture");
        return nullptr;
    }
    return sprite;
}

// A plain texture path where a sprite is expected: the whole texture.
SpritePtr spriteOfTexture(AssetContext& c) {
    // Asks for the same path again as a Texture. Assets are keyed by type as well as path, so this
    // is a different request from the sprite being loaded, and the sprite shares the texture with
    // others that name it.
    auto texture = c.load<Texture>(c.path(), "");
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = c.name();
    sprite->texture = texture;
    sprite->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    return sprite;
}

AnimatorControllerPtr loadController(AssetContext& c) {
    const Json* json = c.json();
    if (!json) return nullptr;
    auto loaded = buildAnimatorController(*json, c.file());
    // The builder returns its own error list; copying it into the context puts each message at its
    // JSON path in this asset's file.
    for (const auto& e : loaded.errors) c.error(e.jsonPath, e.message);
    return loaded.controller;
}

}  // namespace

// Sprite is added twice: a path may lead to a sprite description or straight to an image.
void registerEngineAssetLoaders(AssetLoaders& loaders) {
    loaders.add<Texture>(".png", loadTexture);
    loaders.add<Sprite>(".sprite.json", loadSpriteFile);
    loaders.add<Sprite>(".png", spriteOfTexture);
    loaders.add<Material>(".json", loadMaterial, "materials");
    loaders.add<SoundClip>(".wav", loadSound);
    loaders.add<AnimatorController>(".controller.json", loadController);
}

}  // namespace engine::serial
