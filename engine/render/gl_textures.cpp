#include "engine/render/gl_textures.h"
#include "engine/render/gl_api.h"

namespace engine {

namespace {

GLuint upload(int width, int height, const uint8_t* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Engine rows run bottom to top, as OpenGL expects: no flip.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The minifying filter below reads mipmaps; without them the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// Guards the upload from reading past the pixels: a 2 x 2 texture needs at least 16 bytes.
bool hasPixels(const Texture& t) {
    return t.width > 0 && t.height > 0 && t.rgba.size() >= static_cast<size_t>(t.width) * t.height * 4;
}

}  // namespace

GlTextures::GlTextures() {
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = upload(1, 1, white);
    // One texel reads the same however it is filtered, and the plainest
    // filter is the cheapest lookup for a software rasteriser, which makes
    // its shaders for the textures bound.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextures::~GlTextures() {
    for (auto& [key, e] : entries_) {
        // A texture that outlives the cache must not keep the name of a deleted GPU copy.
        if (auto t = e.texture.lock()) t->gpuHandle = 0;
        glDeleteTextures(1, &e.handle);
    }
    glDeleteTextures(1, &white_);
}

unsigned GlTextures::handleFor(const TexturePtr& texture) {
    if (!texture || !hasPixels(*texture)) return white_;
    auto it = entries_.find(texture.get());
    if (it != entries_.end()) {
        // Same address but another texture: the old one died and its memory was reused.
        if (it->second.texture.lock() == texture) return it->second.handle;
        glDeleteTextures(1, &it->second.handle);
        entries_.erase(it);
    }
    // Happens once per live entry; later changes to the pixels are not uploaded.
    GLuint id = upload(texture->width, texture->height, texture->rgba.data());
    texture->gpuHandle = id;
    entries_.emplace(texture.get(), Entry{texture, id});
    return id;
}

void GlTextures::collectGarbage() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.handle);
            // erase() returns the next entry, so only the other branch advances.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
