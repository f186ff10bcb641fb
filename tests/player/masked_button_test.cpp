// A round button with a hit-test mask over the input surface, in play: a
// press on its transparent corner reaches the input surface and fires, a
// press on its face is the button's.
#include <gtest/gtest.h>
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "tests/player/player_level.h"

namespace popshot::playertest {
namespace {

TEST(MaskedButton, APressOnATransparentCornerPassesThroughToTheInputSurface) {
    LevelPlan plan = stopLevel();
    // 256 x 256 in the middle of the screen: pixels (412, 832) to (668, 1088).
    plan.hud = {{{"name", "RoundButton"},
                 {"components",
                  {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {256, 256}}}}},
                   {{"type", "Image"}, {"fields", {{"sprite", "textures/ui/round_button"}}}},
                   {{"type", "RaycastMask"}},
                   {{"type", "Button"}}}}}};
    testing::GameFixture game(options(plan));
    ASSERT_TRUE(reachStop(game));
    int clicks = 0;
    for (engine::Button* b : game.scene().findAll<engine::Button>())
        if (b->gameObject().name() == "RoundButton") b->onClick = [&clicks] { ++clicks; };

    game.tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(game.eventsNamed("shot").empty());

    game.tap({416, 836});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(game.eventsNamed("shot").size(), 1u);
}

}  // namespace
}  // namespace popshot::playertest
