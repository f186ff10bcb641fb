/*
 * Checks how CanvasUiSource turns the images and texts under a scene's canvases into a flat draw
 * list in screen pixels. The tests build small hierarchies of boxes with element(), call collect()
 * and compare the items, whose order is the drawing order. The screen size is global, so the
 * fixture sets it before each test and puts it back after.
 */
#include "engine/window/canvas_ui_source.h"
#include <gtest/gtest.h>
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/elements.h"
#include "engine/ui/ui_builder.h"

namespace engine {
namespace {

class CanvasUiSourceTest : public ::testing::Test {
protected:
    // Half the reference size: one canvas unit is half a pixel.
    void SetUp() override { Screen::setSize(540, 960); }
    void TearDown() override { Screen::setSize(1080, 1920); }

    // Anchors and pivot sit at the lower-left corner, so the box's x and y count from the parent's
    // lower left. With both anchors equal, sizeDelta is the size itself.
    GameObject& element(Transform& parent, const std::string& name, Rect anchoredBox) {
        auto& go = scene.createGameObject(name, &parent);
        auto& rt = go.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = {anchoredBox.x, anchoredBox.y};
        rt.sizeDelta = {anchoredBox.width, anchoredBox.height};
        return go;
    }
    UiDrawList collect() {
        UiDrawList list;
        CanvasUiSource(scene).collectUi(list);
        return list;
    }

    Scene scene;
};

TEST_F(CanvasUiSourceTest, ImagesAndTextsInHierarchyOrderInScreenPixels) {
    auto& canvas = ui::makeCanvas(scene, "hud");
    auto& bar = element(canvas.transform(), "bar", {100, 200, 400, 60});
    bar.addComponent<Image>().color = {1, 0, 0, 1};
    auto& label = element(bar.transform(), "label", {0, 0, 400, 60});
    auto& text = label.addComponent<Text>();
    text.text = "Level 1";
    text.fontSize = 48;
    text.align = TextAlign::Left;

    UiDrawList list = collect();
    ASSERT_EQ(list.items.size(), 2u);
    const auto& image = std::get<UiImageDraw>(list.items[0]);
    // Canvas units are halved: {100, 200, 400, 60} becomes {50, 100, 200, 30}. The label fills its
    // parent from (0, 0) and so gets the same rectangle, later in the list and thus over the bar.
    EXPECT_EQ(image.rect, (Rect{50, 100, 200, 30}));
    EXPECT_FLOAT_EQ(image.borderScale, 0.5f);
    const auto& t = std::get<UiTextDraw>(list.items[1]);
    EXPECT_EQ(t.rect, (Rect{50, 100, 200, 30}));
    EXPECT_FLOAT_EQ(t.pixelSize, 24);
    EXPECT_EQ(t.align, UiTextAlign::Left);
}

TEST_F(CanvasUiSourceTest, GroupAlphaMultipliesDownAndHidesAtZero) {
    auto& canvas = ui::makeCanvas(scene, "hud");
    auto& outer = element(canvas.transform(), "outer", {0, 0, 10, 10});
    outer.addComponent<CanvasGroup>().alpha = 0.5f;
    auto& inner = element(outer.transform(), "inner", {0, 0, 10, 10});
    inner.addComponent<CanvasGroup>().alpha = 0.5f;
    inner.addComponent<Image>().color = {1, 1, 1, 0.8f};
    auto& hidden = element(canvas.transform(), "hidden", {0, 0, 10, 10});
    hidden.addComponent<CanvasGroup>().alpha = 0;
    hidden.addComponent<Image>();
    auto& off = element(canvas.transform(), "off", {0, 0, 10, 10});
    off.addComponent<Image>();
    off.setActive(false);

    UiDrawList list = collect();
    // Alphas multiply through both groups: 0.5 * 0.5 * 0.8 = 0.2. The group at zero and the
    // inactive object add no items.
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_FLOAT_EQ(std::get<UiImageDraw>(list.items[0]).color.a, 0.2f);
}

TEST_F(CanvasUiSourceTest, HigherSortingOrderDrawsLater) {
    // Made first but expected last, so creation order alone cannot give the right result.
    auto& top = ui::makeCanvas(scene, "top", 5);
    element(top.transform(), "a", {0, 0, 10, 10}).addComponent<Image>().color = {0, 1, 0, 1};
    auto& bottom = ui::makeCanvas(scene, "bottom", 0);
    element(bottom.transform(), "b", {0, 0, 10, 10}).addComponent<Image>().color = {0, 0, 1, 1};
    UiDrawList list = collect();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(std::get<UiImageDraw>(list.items[0]).color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(std::get<UiImageDraw>(list.items[1]).color, (Color{0, 1, 0, 1}));
}

TEST_F(CanvasUiSourceTest, ObjectsWithoutRectsAreNoUi) {
    auto& canvas = ui::makeCanvas(scene, "hud");
    // The child has a rect and an image, but its parent has no rect, which cuts off the branch
    // below it.
    auto& plain = scene.createGameObject("plain", &canvas.transform());
    element(plain.transform(), "under", {0, 0, 10, 10}).addComponent<Image>();
    EXPECT_TRUE(collect().items.empty());
}

}  // namespace
}  // namespace engine
