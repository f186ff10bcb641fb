/*
 * Checks how UI rectangles are computed, first for a single RectTransform and then for whole
 * canvases at several screen sizes. Layout runs from the canvas down: the screen size gives a
 * scale factor, dividing by it gives the canvas size in canvas units, and each element is placed
 * inside its parent's rectangle. Coordinates have their origin at the lower left with y pointing
 * up. The screen size is shared by the whole process, so tests that change it put 1080 x 1920
 * back.
 */
#include <gtest/gtest.h>
#include <string>
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/elements.h"
#include "engine/ui/ui_builder.h"
#include "tests/support/case_name.h"

using namespace engine;

namespace {

void expectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// Input and result for one element; the expected rectangle is in the same coordinates as the
// parent, not relative to it.
struct LayoutCase {
    std::string name;
    Rect parent;
    Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
    Rect expected;
};

class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

// The size is the anchor span of the parent plus sizeDelta. The pivot picks a point within that
// span, anchoredPosition shifts it, and the element is laid so that its own pivot falls there.
TEST_P(RectLayout, PlacesTheElementInItsParent) {
    const LayoutCase& c = GetParam();
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;
    rt.pivot = c.pivot;
    expectRectNear(rt.computeRect(c.parent), c.expected);
}

const Rect screen{0, 0, 1080, 1920};
// An origin away from zero catches results that forget to add the parent's position.
const Rect inner{100, 200, 400, 600};

// In PartSpanTopLeftPivot the anchors span 0.5 * 400 = 200 across, plus 20 makes 220, starting at
// 100 + 0.25 * 400 = 200. Vertically they span 300 up to the parent's top at 800, so y is 500. A
// negative sizeDelta acts as a margin: -40 leaves 1040 of 1080, 20 on each side.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        LayoutCase{"StretchedFull", screen, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, screen},
        LayoutCase{
            "StretchedWithMargins", screen, {0, 0}, {1, 1}, {0, 0}, {-40, -60}, {0.5f, 0.5f}, {20, 30, 1040, 1860}},
        LayoutCase{
            "StretchedLowerLeftPivotMoved", screen, {0, 0}, {1, 1}, {10, 5}, {-40, -60}, {0, 0}, {10, 5, 1040, 1860}},
        LayoutCase{"StretchedInOffsetParent", inner, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, inner},
        LayoutCase{
            "BottomBarStretchedAcross", screen, {0, 0}, {1, 0}, {0, 40}, {0, 150}, {0.5f, 0}, {0, 40, 1080, 150}},
        LayoutCase{"TopRightCorner", screen, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {1, 1}, {860, 1790, 200, 100}},
        LayoutCase{"LowerLeftCornerCentredPivot",
                   screen,
                   {0, 0},
                   {0, 0},
                   {100, 50},
                   {200, 100},
                   {0.5f, 0.5f},
                   {0, 0, 200, 100}},
        LayoutCase{
            "Centred", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200}, {0.5f, 0.5f}, {390, 860, 300, 200}},
        LayoutCase{"CentredInOffsetParentMoved",
                   inner,
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {10, -20},
                   {100, 100},
                   {0.5f, 0.5f},
                   {260, 430, 100, 100}},
        LayoutCase{
            "PartSpanTopLeftPivot", inner, {0.25f, 0.5f}, {0.75f, 1}, {0, 0}, {20, 0}, {0, 1}, {200, 500, 220, 300}}),
    test_support::CaseName());

class CanvasLayout : public ::testing::Test {
protected:
    // Runs after the members below are built, so the canvas already exists when the size is set;
    // it takes effect through the layout() call in each test.
    void SetUp() override { Screen::setSize(1080, 1920); }
    void TearDown() override { Screen::setSize(1080, 1920); }
    // Must stay above the canvas, which is created in it.
    Scene scene;
    GameObject& canvas = ui::makeCanvas(scene, "canvas");
};

// Each level is placed in the rectangle just computed for its parent. The badge hangs from the
// frame's upper left corner at (250, 1150): moved by (10, -10) and lowered by its height of 50, it
// starts at (260, 1090).
TEST_F(CanvasLayout, NestedElementsAreLaidOutInTheirParentsRects) {
    auto& panel = ui::makePanel(scene, canvas.transform(), "panel");
    auto& prt = *panel.getComponent<RectTransform>();
    prt.anchorMin = prt.anchorMax = {0.5f, 0.5f};
    prt.sizeDelta = {600, 400};
    auto& frame = ui::makePanel(scene, panel.transform(), "frame");
    frame.getComponent<RectTransform>()->sizeDelta = {-20, -20};
    auto& badge = ui::makePanel(scene, frame.transform(), "badge");
    auto& brt = *badge.getComponent<RectTransform>();
    brt.anchorMin = brt.anchorMax = brt.pivot = {0, 1};
    brt.anchoredPosition = {10, -10};
    brt.sizeDelta = {100, 50};
    badge.setActive(false);  // laid out all the same, ready to be shown

    canvas.getComponent<Canvas>()->layout();

    expectRectNear(canvas.getComponent<RectTransform>()->rect, {0, 0, 1080, 1920});
    expectRectNear(prt.rect, {240, 760, 600, 400});
    expectRectNear(frame.getComponent<RectTransform>()->rect, {250, 770, 580, 380});
    expectRectNear(brt.rect, {260, 1090, 100, 50});
}

// The walk down the tree stops at an object without a RectTransform, so the panel below it keeps
// its empty rectangle, while a sibling branch is still laid out.
TEST_F(CanvasLayout, ObjectsWithoutRectTransformEndTheUserInterface) {
    auto& plain = scene.createGameObject("plain", &canvas.transform());
    auto& under = ui::makePanel(scene, plain.transform(), "under");
    auto& sibling = ui::makePanel(scene, canvas.transform(), "sibling");
    canvas.getComponent<Canvas>()->layout();
    expectRectNear(under.getComponent<RectTransform>()->rect, {});
    expectRectNear(sibling.getComponent<RectTransform>()->rect, {0, 0, 1080, 1920});
}

// A screen size with the scale and canvas size it must produce; byShortSide selects the second
// scaling rule and is off unless a case sets it.
struct ScaleCase {
    std::string name;
    int width, height;
    float scale;
    Vec2 canvasSize;
    bool byShortSide = false;
};

class CanvasScaling : public ::testing::TestWithParam<ScaleCase> {
protected:
    void TearDown() override { Screen::setSize(1080, 1920); }
};

// Besides the numbers, this checks two properties at each size: a stretched panel maps to exactly
// the whole screen, and converting a point to canvas units and back returns the same point.
TEST_P(CanvasScaling, ShrinksTheReferenceAreaToFitAndCoversTheScreen) {
    const ScaleCase& c = GetParam();
    Screen::setSize(c.width, c.height);
    Scene scene;
    auto& canvasObject = ui::makeCanvas(scene, "canvas");
    auto& canvas = *canvasObject.getComponent<Canvas>();
    canvas.scaleByShortSide = c.byShortSide;
    auto& stretched = ui::makePanel(scene, canvasObject.transform(), "stretched");
    canvas.layout();

    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
    EXPECT_NEAR(canvas.size().x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(canvas.size().y, c.canvasSize.y, 1e-2f);
    expectRectNear(canvas.canvasToScreen(stretched.getComponent<RectTransform>()->rect),
                   {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
    Vec2 screenPoint{c.width * 0.25f, c.height * 0.75f};
    Vec2 back = canvas.canvasToScreen(canvas.screenToCanvas(screenPoint));
    EXPECT_NEAR(back.x, screenPoint.x, 1e-3f);
    EXPECT_NEAR(back.y, screenPoint.y, 1e-3f);
}

// By default the scale is the smaller of width / 1080 and height / 1920: for 1920 x 1080 that is
// 0.5625, making the canvas 1920 / 0.5625 = 3413.333 wide. By short side it is the shorter edge /
// 1080. A screen of 0 x 0 gets scale 1, as a factor of 0 could not be inverted.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScaleCase{"Reference", 1080, 1920, 1, {1080, 1920}},
                                           ScaleCase{"HalfSize", 540, 960, 0.5f, {1080, 1920}},
                                           ScaleCase{"Landscape", 1920, 1080, 0.5625f, {3413.333f, 1920}},
                                           ScaleCase{"TallPhone", 1080, 2400, 1, {1080, 2400}},
                                           ScaleCase{"NotSizedYet", 0, 0, 1, {0, 0}},
                                           ScaleCase{"ShortSideTallPhone", 1080, 2400, 1, {1080, 2400}, true},
                                           ScaleCase{"ShortSideOnItsSide", 2400, 1080, 1, {2400, 1080}, true},
                                           ScaleCase{"ShortSideHalfSize", 540, 960, 0.5f, {1080, 1920}, true},
                                           ScaleCase{"ShortSideTablet", 2048, 1536, 1536.0f / 1080, {1440, 1080}, true},
                                           ScaleCase{"ShortSideNotSizedYet", 0, 0, 1, {0, 0}, true}),
                         test_support::CaseName());

// A corner button with a placement of its own for a screen on its side.
TEST(LandscapePlacement, ALandscapeRectPlacesTheElementOnlyWhileTheScreenIsWiderThanTall) {
    Scene scene;
    auto& canvasObject = ui::makeCanvas(scene, "canvas");
    auto& canvas = *canvasObject.getComponent<Canvas>();
    canvas.scaleByShortSide = true;
    auto& button = ui::makePanel(scene, canvasObject.transform(), "button");
    auto& rt = *button.getComponent<RectTransform>();
    // The portrait placement: the centre lies 300 below the top, so on a height of 2400 the lower
    // edge is at 2400 - 300 - 75 = 2025.
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.anchoredPosition = {110, -300};
    rt.sizeDelta = {150, 150};
    auto& side = button.addComponent<LandscapeRect>();
    side.anchorMin = side.anchorMax = {0, 1};
    side.anchoredPosition = {110, -110};
    side.sizeDelta = {150, 150};
    struct Case {
        int width, height;
        Rect expected;
    };
    // The square screen comes last and counts as portrait: 1080 - 300 - 75 = 705. Coming after the
    // landscape case, it also shows that the button's own placement is back in use.
    for (Case c : {Case{1080, 2400, {35, 2025, 150, 150}}, Case{2400, 1080, {35, 895, 150, 150}},
                   Case{1080, 1080, {35, 705, 150, 150}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::setSize(c.width, c.height);
        canvas.layout();
        expectRectNear(rt.rect, c.expected);
    }
    // There is no fixture to restore the size here, so the test does it itself.
    Screen::setSize(1080, 1920);
}

// At scale 0.5 a rectangle has both its position and its size halved. The test calls no layout()
// itself, so the conversions must be right before one.
TEST(CanvasMapping, CanvasUnitsToPixelsOnAHalfSizeScreen) {
    Screen::setSize(540, 960);
    Scene scene;
    auto& canvas = *ui::makeCanvas(scene, "canvas").getComponent<Canvas>();
    EXPECT_EQ(canvas.canvasToScreen(Vec2{540, 960}), (Vec2{270, 480}));
    EXPECT_EQ(canvas.screenToCanvas(Vec2{100, 30}), (Vec2{200, 60}));
    EXPECT_EQ(canvas.canvasToScreen(Rect{100, 200, 300, 400}), (Rect{50, 100, 150, 200}));
    Screen::setSize(1080, 1920);
}

}  // namespace
