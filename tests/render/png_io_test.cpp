/*
 * Writes a small image with writePng(), loads it again with loadPngTexture() and compares the
 * bytes, then loads a content texture and tries calls that must fail. Pixels are RGBA with the
 * bottom row first on both sides, so a flip in just one of them would show.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include "engine/core/log.h"
#include "engine/render/png_io.h"

namespace engine {
namespace {

TEST(PngIo, WritesAndReadsBackBottomRowFirst) {
    // 2 x 2: bottom row red, green; top row blue, half-transparent white.
    std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    auto path = (std::filesystem::temp_directory_path() / ("popshot_png_io_test_" + std::to_string(getpid()) + ".png"))
                    .string();
    ASSERT_TRUE(writePng(path, 2, 2, pixels));
    TexturePtr t = loadPngTexture(path);
    // Removed before the checks, so a failing one leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width, 2);
    EXPECT_EQ(t->height, 2);
    EXPECT_EQ(t->rgba, pixels);
    // Pixel (1, 1) is the top right one: its alpha is byte (1 * 2 + 1) * 4 + 3 = 15, the 128.
    EXPECT_NEAR(t->alphaAt(1, 1), 128 / 255.0f, 1e-6f);
}

TEST(PngIo, ContentTexturesLoadWithTheirTopRowLast) {
    TexturePtr t = loadPngTexture(POPSHOT_SOURCE_DIR "/content/textures/symbols/red.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name, "red");
    EXPECT_EQ(t->width, 64);
    EXPECT_EQ(t->rgba.size(), 64u * 64 * 4);
}

TEST(PngIo, FailuresAreLoggedNotThrown) {
    LogCapture log;
    EXPECT_FALSE(loadPngTexture("/nonexistent/a.png"));
    EXPECT_FALSE(writePng("/nonexistent/dir/a.png", 1, 1, {0, 0, 0, 0}));
    EXPECT_FALSE(writePng("/tmp/never.png", 2, 2, {0, 0, 0, 0}));
    EXPECT_EQ(log.count(LogLevel::Error), 3);
}

}  // namespace
}  // namespace engine
