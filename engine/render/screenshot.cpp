/*
 * Reads the back buffer at the current viewport's size and hands the pixels to writePng.
 */
#include "engine/render/screenshot.h"
#include <vector>
#include "engine/render/gl_api.h"
#include "engine/render/png_writer.h"

namespace engine {

bool saveScreenshot(const std::string& path) {
    GLint viewport[4] = {0, 0, 0, 0};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_VIEWPORT, viewport);
    int width = viewport[2], height = viewport[3];
    // A negative size counts as zero, leaving an empty buffer that writePng rejects.
    std::vector<uint8_t> pixels(static_cast<size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0) * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Read back bottom row first, the order writePng takes.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Forces every alpha byte opaque, or alpha left by drawing would make the picture see-through.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return writePng(path, width, height, pixels);
}

}  // namespace engine
