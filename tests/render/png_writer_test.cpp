/*
 * Checks writePng() against the decoder used for the game's content: the written file is read back
 * as raw bytes and decoded from memory, and the pixels must come out unchanged. Failing writes
 * must return false and log one error each.
 */
#include "engine/render/png_writer.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>
#include "engine/core/log.h"
#include "engine/serial/png_texture.h"

namespace engine {
namespace {

TEST(PngWriter, WritesWhatTheContentsDecoderReadsBackBottomRowFirst) {
    // 2 x 2: bottom row red, green; top row blue, half-transparent white.
    std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    // The process id in the name keeps test runs at the same time from writing to one file.
    auto path =
        (std::filesystem::temp_directory_path() / ("popshot_png_writer_test_" + std::to_string(getpid()) + ".png"))
            .string();
    ASSERT_TRUE(writePng(path, 2, 2, pixels));
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(path);
    std::string problem;
    TexturePtr t = serial::decodePng(bytes, "written", problem);
    ASSERT_TRUE(t) << problem;
    EXPECT_EQ(t->width, 2);
    EXPECT_EQ(t->height, 2);
    EXPECT_EQ(t->rgba, pixels);
    EXPECT_NEAR(t->alphaAt(1, 1), 128 / 255.0f, 1e-6f);
}

TEST(PngWriter, FailuresAreLoggedNotThrown) {
    LogCapture log;
    EXPECT_FALSE(writePng("/nonexistent/dir/a.png", 1, 1, {0, 0, 0, 0}));
    // A 2 x 2 image needs 2 * 2 * 4 = 16 bytes and gets 4, so the size check has to refuse it
    // although the folder may exist.
    EXPECT_FALSE(writePng("/tmp/never.png", 2, 2, {0, 0, 0, 0}));
    EXPECT_EQ(log.count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace engine
