/*
 * Draws the scene either straight into framebuffer 0 or into an offscreen colour texture with its
 * own depth buffer, then stretches that texture over the screen. A frame calls bind, draws the
 * scene, then calls present, which relies on the choice bind left in scaled_. bind gets its
 * offscreen buffers from resize, which rebuilds them through release only when the size changes.
 * Every step, the destructor included, needs the GL context current.
 */
#include "engine/render/scene_target.h"
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include "engine/render/gl_api.h"
#include "engine/render/gl_shader.h"

namespace engine {

namespace {

// One triangle that covers the screen, made from the vertex index alone.
const char* PRESENT_VERTEX = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* PRESENT_FRAGMENT = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uScene, vUv).rgb, 1.0);
}
)";

}  // namespace

const ShaderProgramSource& presentShader() {
    static const ShaderProgramSource source{"present", PRESENT_VERTEX, PRESENT_FRAGMENT};
    return source;
}

// A side of 1080 at 0.5 gives 540; a side of 3 at 0.1 rounds to 0 and is raised to 1. The inner
// max keeps the upper bound from falling below the lower one when side is 0, which std::clamp does
// not allow.
int scaledSide(int side, float scale) {
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(side) * scale)), 1, std::max(side, 1));
}

SceneTarget::SceneTarget(GlslDialect dialect) {
    ShaderBuild b = buildShaderProgram(presentShader(), dialect);
    if (!b.program) throw std::runtime_error("Shader 'present' failed: " + b.log);
    program_ = b.program;
    glUseProgram(program_);
    // The sampler stays on unit 0 for the program's life, so present must bind the texture to
    // GL_TEXTURE0.
    glUniform1i(glGetUniformLocation(program_, "uScene"), 0);
    glUseProgram(0);
    // A core context draws only with a vertex array bound, even an empty one.
    glGenVertexArrays(1, &vertexArray_);
}

SceneTarget::~SceneTarget() {
    release();
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
}

void SceneTarget::bind(int width, int height, float scale) {
    width_ = scaledSide(width, scale);
    height_ = scaledSide(height, scale);
    // Compares the rounded sizes, not the scale: 100 pixels at 0.999 round back to 100 and are
    // drawn directly.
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
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (!scaled_) return;
    glUseProgram(program_);
    glBindVertexArray(vertexArray_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    // Indices 0, 1 and 2 give clip corners (-1,-1), (3,-1) and (-1,3), so the visible part spans
    // texture coordinates 0 to 1.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void SceneTarget::resize(int width, int height) {
    if (framebuffer_ && width == allocatedWidth_ && height == allocatedHeight_) return;
    release();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    allocatedWidth_ = width;
    allocatedHeight_ = height;
}

void SceneTarget::release() {
    // framebuffer_ stands for all three objects, which resize creates together; zeroing them below
    // makes a second call harmless.
    if (!framebuffer_) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    allocatedWidth_ = allocatedHeight_ = 0;
}

}  // namespace engine
