// Texts drawn into textures with SDL2_ttf, kept while they are in use: a
// label that stays the same is rasterised once, not every frame. Textures
// hold white text on transparency, with a dark outline unless asked
// without; the renderer tints the white.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include "engine/render/assets.h"

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace engine {

inline constexpr const char* DEFAULT_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class TextCache {
public:
    // Texts not asked for during this many frames are forgotten.
    static constexpr int64_t KEEP_FRAMES = 300;

    explicit TextCache(std::string fontPath = DEFAULT_FONT_PATH);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text at a line height of about `pixelSize` pixels, one line per
    // '\n'. Null for empty text or when the font cannot be opened.
    // The outline keeps light text readable on a pale sky or road; dark text
    // on a light card reads better without it.
    TexturePtr get(const std::string& text, int pixelSize, bool outlined = true);
    // Pixels from one line to the next at `pixelSize`; 0 without a font.
    int lineSkip(int pixelSize);
    // Ends a frame: drops the texts unused for KEEP_FRAMES frames.
    void endFrame();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        TexturePtr texture;
        int64_t lastUsed;
    };
    TTF_Font* font(int pixelSize);

    std::string fontPath_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<int, TTF_Font*> fonts_;
    int64_t frame_ = 0;
    bool ttfReady_ = false;
    bool fontFailed_ = false;
};

}  // namespace engine
