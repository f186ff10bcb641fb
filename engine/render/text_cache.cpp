#include "engine/render/text_cache.h"
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cstring>
#include "engine/core/log.h"

namespace engine {

namespace {

// Sizes outside this range are too small to read or too big for a texture.
constexpr int MIN_PIXEL_SIZE = 4;
constexpr int MAX_PIXEL_SIZE = 400;

// The dark rim around every text, in pixels: wide enough that white letters
// stay readable on a pale sky or road, thin enough to keep them open.
int outlineFor(int pixelSize) { return std::max(1, pixelSize / 14); }

// White letters over the same letters drawn `outline` pixels bolder in near
// black: the rim survives the renderer's tint, so any colour of text keeps a
// dark edge against whatever lies behind it.
SDL_Surface* renderOutlined(TTF_Font* f, const char* text, int outline) {
    TTF_SetFontOutline(f, outline);
    SDL_Surface* rim = TTF_RenderUTF8_Blended_Wrapped(f, text, SDL_Color{20, 20, 28, 255}, 0);
    TTF_SetFontOutline(f, 0);
    SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(f, text, SDL_Color{255, 255, 255, 255}, 0);
    if (!rim || !fill) {
        SDL_FreeSurface(rim);
        SDL_FreeSurface(fill);
        return nullptr;
    }
    SDL_Rect at{outline, outline, fill->w, fill->h};
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(fill, nullptr, rim, &at);
    SDL_FreeSurface(fill);
    return rim;
}

TexturePtr surfaceToTexture(SDL_Surface* rendered, const std::string& name) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    auto texture = std::make_shared<Texture>();
    texture->name = name;
    texture->width = rgba->w;
    texture->height = rgba->h;
    texture->readable = false;
    texture->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    // SDL surfaces run top to bottom; engine textures bottom to top.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&texture->rgba[static_cast<size_t>(rgba->h - 1 - y) * rowBytes],
                    pixels + static_cast<size_t>(y) * rgba->pitch, rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace

TextCache::TextCache(std::string fontPath) : fontPath_(std::move(fontPath)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::error(std::string("Cannot start the font engine: ") + TTF_GetError());
}

TextCache::~TextCache() {
    entries_.clear();
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize) {
    if (!ttfReady_ || fontFailed_) return nullptr;
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!f) {
        // Said once: every later text would fail the same way.
        fontFailed_ = true;
        Log::error("Cannot open font '" + fontPath_ + "': " + TTF_GetError());
        return nullptr;
    }
    fonts_.emplace(pixelSize, f);
    return f;
}

TexturePtr TextCache::get(const std::string& text, int pixelSize, bool outlined) {
    if (text.empty()) return nullptr;
    std::string key = std::to_string(pixelSize) + (outlined ? "o\n" : "\n") + text;
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    TTF_Font* f = font(pixelSize);
    if (!f) return nullptr;
    int outline = outlined ? outlineFor(std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE)) : 0;
    SDL_Surface* rendered = outline > 0
                                ? renderOutlined(f, text.c_str(), outline)
                                : TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!rendered) return nullptr;
    TexturePtr texture = surfaceToTexture(rendered, text);
    SDL_FreeSurface(rendered);
    if (texture) entries_.emplace(std::move(key), Entry{texture, frame_});
    return texture;
}

int TextCache::lineSkip(int pixelSize) {
    TTF_Font* f = font(pixelSize);
    return f ? TTF_FontLineSkip(f) : 0;
}

void TextCache::endFrame() {
    ++frame_;
    std::erase_if(entries_, [&](const auto& e) { return frame_ - e.second.lastUsed > KEEP_FRAMES; });
}

}  // namespace engine
