#include "engine/render/scene_target.h"
#include <algorithm>
#include <cmath>
#include "engine/render/gl_api.h"

namespace engine {

int scaledSide(int side, float scale) {
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(side) * scale)), 1, std::max(side, 1));
}

SceneTarget::~SceneTarget() { release(); }

void SceneTarget::bind(int width, int height, float scale) {
    width_ = scaledSide(width, scale);
    height_ = scaledSide(height, scale);
    scaled_ = width_ != width || height_ != height;
    if (scaled_) {
        resize(width_, height_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width_, height_);
}

void SceneTarget::present(int width, int height) {
    if (scaled_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
}

void SceneTarget::resize(int width, int height) {
    if (framebuffer_ && width == allocatedWidth_ && height == allocatedHeight_) return;
    release();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    allocatedWidth_ = width;
    allocatedHeight_ = height;
}

void SceneTarget::release() {
    if (!framebuffer_) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    allocatedWidth_ = allocatedHeight_ = 0;
}

}  // namespace engine
