/*
 * Writes small PNG, WAV and JSON files into a temporary content folder, loads them through a
 * ContentLoader and compares the result with values known in advance. The two encoders build their
 * input in memory, so a test can choose each pixel and sample. Asset loads add their failures to
 * the fixture's error list, while a scene load returns its own list. A file has to be written
 * before the load that reads it.
 */
#include "engine/render/assets.h"
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>
#include "engine/core/scene.h"
#include "engine/serial/content_path.h"
#include "tests/serial/content_fixture.h"

using namespace engine;
using namespace engine::serial;
using namespace serial_test;

namespace {

// A PNG of `width` x `height`, rows top to bottom as PNG stores them.
std::string png(int width, int height, const std::vector<uint8_t>& rgbaTopDown) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer this call only works out the encoded size, which the second call needs as
    // its buffer length. The row stride of 0 means rows packed without gaps, here width * 4 bytes.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgbaTopDown.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, rgbaTopDown.data(), 0, nullptr);
    out.resize(size);
    return out;
}

// Low byte first, exactly `bytes` long: le(8000, 4) is 40 1F 00 00 in hex, since 8000 is 0x1F40.
std::string le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

// PCM 16-bit WAV of interleaved samples.
std::string wav(int channels, int rate, const std::vector<int16_t>& samples) {
    std::string data;
    for (int16_t s : samples) data += le(static_cast<uint16_t>(s), 2);
    // 16 bytes: format 1 for PCM, channels, rate, bytes per second, bytes per frame, bits per
    // sample. Stereo at 8000 Hz gives 32000 bytes per second and 4 per frame.
    std::string fmt =
        le(1, 2) + le(channels, 2) + le(rate, 4) + le(rate * channels * 2, 4) + le(channels * 2, 2) + le(16, 2);
    std::string body =
        "WAVE" + std::string("fmt ") + le(16, 4) + fmt + "data" + le(static_cast<uint32_t>(data.size()), 4) + data;
    // The RIFF size counts all that follows it, so "WAVE" belongs to the body: four samples make 8
    // data bytes, a body of 44 and a file of 52.
    return "RIFF" + le(static_cast<uint32_t>(body.size()), 4) + body;
}

// Members are built in this order and destroyed in reverse: the loader is given the directory, and
// the directory the folder's path, so the folder has to come first and go last.
class Assets : public ::testing::Test {
protected:
    TempContent content;
    ContentDir dir{content.root()};
    ContentLoader loader{dir, registry(), loaders()};
    ContentErrors errors;
};

TEST_F(Assets, TextureRowsAreStoredBottomToTop) {
    // Top pixel red, bottom pixel blue.
    content.write("textures/t.png", png(1, 2, {255, 0, 0, 255, 0, 0, 255, 128}));
    auto texture = loader.loadAsset<Texture>("textures/t", errors);
    ASSERT_TRUE(texture) << dump(errors);
    EXPECT_EQ(texture->name, "t");
    EXPECT_EQ(texture->width, 1);
    EXPECT_EQ(texture->height, 2);
    // The blue row, last in the PNG, comes first in memory. Its alpha of 128 shows that
    // transparency is kept as stored.
    EXPECT_EQ(texture->rgba, (std::vector<uint8_t>{0, 0, 255, 128, 255, 0, 0, 255}));
}

TEST_F(Assets, RepositoryTexturesAndSoundsLoad) {
    content.copyFromRepo("textures/faces/happy.png");
    content.copyFromRepo("sounds/pop_0.wav");
    auto face = loader.loadAsset<Texture>("textures/faces/happy", errors);
    auto pop = loader.loadAsset<SoundClip>("sounds/pop_0", errors);
    ASSERT_TRUE(face && pop) << dump(errors);
    EXPECT_EQ(face->width, 128);
    EXPECT_EQ(face->rgba.size(), 128u * 128u * 4u);
    EXPECT_EQ(pop->name, "pop_0");
    EXPECT_EQ(pop->sampleRate, 22050);
    EXPECT_GT(pop->length, 0.0f);
    EXPECT_FLOAT_EQ(pop->length, static_cast<float>(pop->samples.size()) / 22050.0f);
}

// Each left and right pair is averaged: (100, 300) gives 200 and (-200, -400) gives -300. The
// length counts pairs, not single values, so it is 2 / 8000 s.
TEST_F(Assets, StereoSoundIsMixedToMono) {
    content.write("sounds/s.wav", wav(2, 8000, {100, 300, -200, -400}));
    auto clip = loader.loadAsset<SoundClip>("sounds/s", errors);
    ASSERT_TRUE(clip) << dump(errors);
    EXPECT_EQ(clip->samples, (std::vector<int16_t>{200, -300}));
    EXPECT_FLOAT_EQ(clip->length, 2.0f / 8000.0f);
}

TEST_F(Assets, SpritesComeFromSpriteFilesOrWholeTextures) {
    content.write("textures/ui/panel.png", png(4, 4, std::vector<uint8_t>(64, 255)));
    content.write("textures/ui/corner.sprite.json",
                  R"({"texture": "textures/ui/panel", "rect": [0, 0, 2, 2], "border": [1, 1, 1, 1]})");
    auto corner = loader.loadAsset<Sprite>("textures/ui/corner", errors);
    auto whole = loader.loadAsset<Sprite>("textures/ui/panel", errors);
    ASSERT_TRUE(corner && whole) << dump(errors);
    EXPECT_EQ(corner->name, "corner");
    EXPECT_EQ(corner->rect, (Rect{0, 0, 2, 2}));
    EXPECT_EQ(corner->border, (Vec4{1, 1, 1, 1}));
    EXPECT_EQ(whole->rect, (Rect{0, 0, 4, 4}));
    EXPECT_EQ(corner->texture, whole->texture);  // one texture, shared
}

TEST_F(Assets, SpriteErrors) {
    content.write("textures/t.png", png(4, 4, std::vector<uint8_t>(64, 255)));
    // The rect is x, y, width, height: 2 + 4 reaches 6, beyond the texture's 4.
    content.write("textures/big.sprite.json", R"({"texture": "textures/t", "rect": [2, 2, 4, 4]})");
    content.write("textures/none.sprite.json", R"({"rect": [0, 0, 1, 1]})");
    EXPECT_FALSE(loader.loadAsset<Sprite>("textures/big", errors));
    EXPECT_FALSE(loader.loadAsset<Sprite>("textures/none", errors));
    ASSERT_EQ(errors.size(), 2u) << dump(errors);
    EXPECT_EQ(errors[0].toString(),
              "textures/big.sprite.json: rect: the rectangle does not fit inside the 4x4 texture");
    EXPECT_EQ(errors[1].toString(), "textures/none.sprite.json: texture: missing required field 'texture'");
}

TEST(ContentPaths, OnlyPathsInsideTheContentDirectoryPass) {
    const std::vector<std::pair<std::string, bool>> paths = {
        {"textures/faces/happy", true},
        {"a", true},
        {"sounds/pop_0", true},
        {"", false},
        {"/etc/passwd", false},
        {"../secret", false},
        {"textures/../../x", false},
        {"a/..", false},
        {"C:/windows", false},
        {"a\\..\\b", false},
        {"a//b", false},
        {"./a", false},
        {"a/", false},
        {"..", false},
    };
    // An empty problem text means the path is accepted. A '..' segment is refused even in "a/..",
    // which would not leave the folder.
    for (const auto& [path, ok] : paths) EXPECT_EQ(contentPathProblem(path).empty(), ok) << path;
}

TEST_F(Assets, PathsLeavingTheContentDirectoryAreRefusedWhereverWritten) {
    // A real file just outside the content directory, reachable with "..".
    auto outside = content.root().parent_path() / (content.root().filename().string() + "_outside");
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "s.wav", std::ios::binary) << wav(1, 8000, {1, 2});
    std::ofstream(outside / "p.json", std::ios::binary) << R"({"objects": [{"name": "P"}]})";
    std::string up = "../" + outside.filename().string();
    content.write("scenes/S.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Mover", "fields": {"sound": ")" +
                                       up + R"(/s"}}]},
        {"name": "B", "components": [{"type": "Mover", "fields": {"sound": ")" +
                                       (outside / "s").string() + R"("}}]},
        {"prefab": ")" + up + R"(/p"}]})");
    Scene scene;
    auto result = loader.loadScene(scene, "scenes/S");
    // Removed before the assertions, because a failing ASSERT leaves the test at once and the
    // folder would stay behind.
    std::filesystem::remove_all(outside);
    ASSERT_EQ(result.errors.size(), 3u) << dump(result.errors);
    EXPECT_NE(result.errors[0].message.find("'..' is not allowed"), std::string::npos);
    EXPECT_NE(result.errors[1].message.find("absolute paths are not allowed"), std::string::npos);
    EXPECT_EQ(result.errors[2].jsonPath, "objects[2].prefab");
    EXPECT_NE(result.errors[2].message.find("'..' is not allowed"), std::string::npos);
    EXPECT_EQ(scene.objectCount(), 0u);
}

}  // namespace
