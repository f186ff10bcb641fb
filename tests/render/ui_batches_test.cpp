/*
 * Turns lists of UI images and texts into draw batches with FrameBuilder::buildUi() and checks the
 * batches, vertex by vertex where positions matter. Nothing is sent to a GPU; the tests read the
 * frame that was built. Each piece is a quad of four vertices, from the lower left corner round by
 * the lower right and upper right, and the checks index into that order. Neighbouring items with
 * the same texture end up in one batch.
 */
#include <gtest/gtest.h>
#include "engine/core/scene.h"
#include "engine/render/frame_builder.h"
#include "tests/support/case_name.h"

namespace engine {
namespace {

class UiBatchesTest : public ::testing::Test {
protected:
    RenderFrame build(const UiDrawList& list) {
        RenderFrame frame;
        builder.buildUi(list, frame);
        return frame;
    }
    // The border of 24 on a 96 pixel texture makes each corner a quarter of the sprite, which is
    // where the 0.25 in the slice test comes from.
    static SpritePtr panel() {
        auto t = std::make_shared<Texture>();
        t->width = t->height = 96;
        t->rgba.assign(96 * 96 * 4, 255);
        return std::make_shared<Sprite>(Sprite{"panel", t, {0, 0, 96, 96}, {24, 24, 24, 24}});
    }
    // Declared before the builder, which is constructed from it.
    TextCache text;
    FrameBuilder builder{text};
};

// The last panel has the texture of the first two but may not join them: it would then be painted
// before the red image. So the four items give three draws, the first with 2 * 4 = 8 vertices.
TEST_F(UiBatchesTest, NeighboursWithOneTextureShareADrawInPaintingOrder) {
    SpritePtr p = panel();
    UiDrawList list;
    list.items.push_back(UiImageDraw{{0, 0, 10, 10}, p});
    list.items.push_back(UiImageDraw{{20, 0, 10, 10}, p});
    list.items.push_back(UiImageDraw{{40, 0, 10, 10}, nullptr, {1, 0, 0, 1}});
    list.items.push_back(UiImageDraw{{60, 0, 10, 10}, p});
    RenderFrame frame = build(list);
    ASSERT_EQ(frame.ui.size(), 3u);
    EXPECT_EQ(frame.ui[0].vertices.size(), 8u);
    EXPECT_EQ(frame.ui[1].texture, nullptr);
    EXPECT_EQ(frame.ui[1].vertices[0].color, (Color{1, 0, 0, 1}));
}

struct SliceCase {
    const char* name;
    Rect rect;
    float borderScale;
    float expectedLeftBorder;  // screen pixels
    size_t expectedPieces;     // a middle squeezed to nothing is left out
};

class SlicedImageTest : public UiBatchesTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(SlicedImageTest, KeepsCornersAndStretchesTheMiddle) {
    const SliceCase& c = GetParam();
    UiDrawList list;
    list.items.push_back(UiImageDraw{c.rect, panel(), Color::white(), true, c.borderScale});
    RenderFrame frame = build(list);
    ASSERT_EQ(frame.ui.size(), 1u);
    const auto& v = frame.ui[0].vertices;
    ASSERT_EQ(v.size(), 4 * c.expectedPieces);
    // The lower-left corner piece: from the rect's corner, border wide, a quarter of the sprite.
    EXPECT_FLOAT_EQ(v[0].position.x, c.rect.x);
    EXPECT_FLOAT_EQ(v[1].position.x - v[0].position.x, c.expectedLeftBorder);
    EXPECT_FLOAT_EQ(v[1].uv.x, 0.25f);
    // The upper-right corner of the last piece is the rect's.
    EXPECT_FLOAT_EQ(v[v.size() - 2].position.x, c.rect.x + c.rect.width);
    // The second vertex from the end is the third of the last quad, its upper right corner.
    EXPECT_FLOAT_EQ(v[v.size() - 2].position.y, c.rect.y + c.rect.height);
}

// Three columns by three rows make 9 pieces. In the narrow case two borders of 24 need 48 pixels
// but have 24, so they shrink to 12 each; the middle column has no width left, and 2 * 3 = 6
// pieces remain.
INSTANTIATE_TEST_SUITE_P(Sizes, SlicedImageTest,
                         ::testing::Values(SliceCase{"large", {10, 20, 300, 200}, 1, 24, 9},
                                           SliceCase{"scaled", {0, 0, 300, 200}, 0.5f, 12, 9},
                                           SliceCase{"narrow", {0, 0, 24, 200}, 1, 12, 6}),
                         test_support::CaseName());

struct AlignCase {
    const char* name;
    UiTextAlign align;
    float expectedX;  // 0: left edge, 1: right edge, 0.5: centred
};

class TextAlignTest : public UiBatchesTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, PlacesTextInsideItsRect) {
    UiDrawList list;
    Rect rect{100, 100, 400, 80};
    list.items.push_back(UiTextDraw{rect, "Hi", 30, Color::white(), GetParam().align});
    RenderFrame frame = build(list);
    ASSERT_EQ(frame.ui.size(), 1u);
    const auto& v = frame.ui[0].vertices;
    // The text's size depends on the font, so it is measured from the quad instead of being
    // written down.
    float width = v[1].position.x - v[0].position.x, height = v[2].position.y - v[1].position.y;
    // The free space is shared out by expectedX: a text 40 wide in the 400 wide rect leaves 360,
    // so it starts at 100, 280 or 460.
    float expectedLeft = rect.x + (rect.width - width) * GetParam().expectedX;
    EXPECT_NEAR(v[0].position.x, expectedLeft, 0.5f);
    EXPECT_NEAR(v[0].position.y + height / 2, rect.y + rect.height / 2, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignTest,
                         ::testing::Values(AlignCase{"Left", UiTextAlign::Left, 0},
                                           AlignCase{"Center", UiTextAlign::Center, 0.5f},
                                           AlignCase{"Right", UiTextAlign::Right, 1}),
                         test_support::CaseName());

TEST_F(UiBatchesTest, OverlayDimsTheWholeScreenUnderItsMessage) {
    UiDrawList list;
    appendOverlay(list, "Paused \xE2\x80\x94 tap to continue", 540, 960);
    RenderFrame frame = build(list);
    // The dimming quad has to come first, or it would cover the message as well.
    ASSERT_EQ(frame.ui.size(), 2u);
    EXPECT_EQ(frame.ui[0].vertices[2].position, (Vec3{540, 960, 0}));
    EXPECT_LT(frame.ui[0].vertices[0].color.a, 1);
    float textWidth = frame.ui[1].vertices[1].position.x - frame.ui[1].vertices[0].position.x;
    EXPECT_GT(textWidth, 100);
    EXPECT_LT(textWidth, 540);
}

// Each item is invisible for its own reason: no alpha, no width, no text. None may leave an empty
// batch behind.
TEST_F(UiBatchesTest, InvisibleElementsAreSkipped) {
    UiDrawList list;
    list.items.push_back(UiImageDraw{{0, 0, 10, 10}, nullptr, {1, 1, 1, 0}});
    list.items.push_back(UiImageDraw{{0, 0, 0, 10}, nullptr});
    list.items.push_back(UiTextDraw{{0, 0, 10, 10}, "", 20});
    EXPECT_TRUE(build(list).ui.empty());
}

}  // namespace
}  // namespace engine
