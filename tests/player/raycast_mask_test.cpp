// The hit test of non-rectangular images, on images built in code: the
// pixel under the pointer, its transparency, and an unreadable texture.
#include "src/player/raycast_mask.h"
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/elements.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_system.h"
#include "tests/support/case_name.h"

namespace popshot {
namespace {

using engine::Vec2;

// A 4 x 1 texture whose columns have the alphas 0, 1, 128 and 255.
engine::SpritePtr columnsSprite() {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = "columns";
    texture->width = 4;
    texture->height = 1;
    for (uint8_t alpha : {0, 1, 128, 255}) texture->rgba.insert(texture->rgba.end(), {255, 255, 255, alpha});
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture;
    sprite->rect = {0, 0, 4, 1};
    return sprite;
}

// One masked image of 400 x 400 canvas units with its lower-left corner at
// (100, 100), pivot in its middle; one canvas unit is one pixel.
class MaskedImage : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::setSize(1080, 1920);
        engine::Time::reset();
        scene.addSystem(ui);
        auto& rt = *image.getComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = {300, 300};
        rt.sizeDelta = {400, 400};
        image.getComponent<engine::Image>()->sprite = columnsSprite();
        scene.step(1.0f / 60);
    }

    engine::Scene scene;
    engine::UiSystem ui{scene};
    engine::GameObject& canvas = engine::ui::makeCanvas(scene, "canvas");
    engine::GameObject& image = engine::ui::makePanel(scene, canvas.transform(), "image");
    RaycastMask& mask = image.addComponent<RaycastMask>();
};

TEST_F(MaskedImage, OnlyAFullyTransparentPixelIsAMiss) {
    // Each texture column is 100 pixels of the image.
    EXPECT_FALSE(mask.isRaycastLocationValid({150, 300}));
    EXPECT_TRUE(mask.isRaycastLocationValid({250, 300}));
    EXPECT_TRUE(mask.isRaycastLocationValid({350, 300}));
    EXPECT_TRUE(mask.isRaycastLocationValid({450, 300}));
    EXPECT_EQ(engine::ui::raycast(scene, {150, 300}), nullptr);
    EXPECT_EQ(engine::ui::raycast(scene, {250, 300}), &image);
}

TEST_F(MaskedImage, AnUnreadableTextureIsReportedOnceAndTheMaskGoes) {
    image.getComponent<engine::Image>()->sprite->texture->readable = false;
    engine::LogCapture log;
    EXPECT_EQ(engine::ui::raycast(scene, {450, 300}), nullptr);
    ASSERT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.entries()[0].text,
              "Mask texture not readable, set your sprite to Texture Type 'Advanced' and check 'Read/Write "
              "Enabled' message: Texture 'columns' is not readable");

    // From now on a plain rectangle, transparent pixels included.
    EXPECT_EQ(engine::ui::raycast(scene, {150, 300}), &image);
    scene.step(1.0f / 60);
    EXPECT_EQ(image.getComponent<RaycastMask>(), nullptr);
    EXPECT_EQ(engine::ui::raycast(scene, {150, 300}), &image);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

struct PixelCase {
    const char* name;
    engine::ImageType type;
    Vec2 point;     // in the element, lower-left origin
    Vec2 expected;  // texture pixel
};

class TexturePixel : public ::testing::TestWithParam<PixelCase> {};

// A 40 x 40 sprite at (10, 20) of its texture with borders of 8, shown on an
// element of 80 x 40, twice as wide as the sprite.
INSTANTIATE_TEST_SUITE_P(SlicedAndSimple, TexturePixel,
                         ::testing::Values(
                             // Left border: the same column as on the unstretched sprite.
                             PixelCase{"SlicedLeftBorder", engine::ImageType::Sliced, {3.7f, 20}, {13, 40}},
                             // The middle of the element: the middle of the sprite's middle band.
                             PixelCase{"SlicedMiddle", engine::ImageType::Sliced, {40, 20}, {30, 40}},
                             // Elsewhere in the middle band the stretch is the band's, not the sprite's.
                             PixelCase{"SlicedMiddleBand", engine::ImageType::Sliced, {24, 20}, {24, 40}},
                             // Right and top borders count from the element's right and top edges.
                             PixelCase{"SlicedRightAndTopBorders", engine::ImageType::Sliced, {78, 39}, {48, 59}},
                             PixelCase{"SlicedLeftAndBottomBorders", engine::ImageType::Sliced, {2, 5}, {12, 25}},
                             PixelCase{"SimpleMiddle", engine::ImageType::Simple, {40, 20}, {30, 40}},
                             PixelCase{"SimpleLowerLeft", engine::ImageType::Simple, {6, 10}, {13, 30}}),
                         test_support::CaseName());

TEST_P(TexturePixel, MapsTheElementPointOntoTheSprite) {
    engine::Sprite sprite;
    sprite.rect = {10, 20, 40, 40};
    sprite.border = {8, 8, 8, 8};
    const PixelCase& c = GetParam();
    EXPECT_EQ(RaycastMask::texturePixel(c.point, {80, 40}, sprite, c.type), c.expected);
}

// The same sprite sliced onto elements exactly as wide or as high as its
// borders: the centre band has no size, so a point on it hits nothing.
TEST(TexturePixelEdges, AZeroSizedCentreOfASlicedImageIsAMiss) {
    engine::Sprite sprite;
    sprite.rect = {10, 20, 40, 40};
    sprite.border = {8, 8, 8, 8};
    const auto sliced = engine::ImageType::Sliced;
    EXPECT_EQ(RaycastMask::texturePixel({8, 20}, {16, 40}, sprite, sliced), std::nullopt);
    EXPECT_EQ(RaycastMask::texturePixel({40, 8}, {80, 16}, sprite, sliced), std::nullopt);
    // The borders around it still map as usual.
    EXPECT_EQ(RaycastMask::texturePixel({3.7f, 20}, {16, 40}, sprite, sliced), (Vec2{13, 40}));
    EXPECT_EQ(RaycastMask::texturePixel({12, 20}, {16, 40}, sprite, sliced), (Vec2{46, 40}));
}

}  // namespace
}  // namespace popshot
