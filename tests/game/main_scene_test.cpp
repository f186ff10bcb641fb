// The shipped main scene, played from a fresh install.
#include <gtest/gtest.h>
#include "src/game/game.h"
#include "tests/support/game_fixture.h"

namespace popshot {
namespace {

// Two frames are enough for both events. No button is pressed, so the game is still waiting on the
// panel when the test ends, and the level has been reported as started before play begins.
TEST(MainScene, AFreshInstallStartsLevelZeroOnTheStartPanel) {
    testing::GameFixture game({});
    game.frames(2);
    auto started = game.eventsNamed("game_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].fields["level"], "0");
    EXPECT_EQ(started[0].fields["properties"]["shooting_mechanic"], 4);
    ASSERT_EQ(game.eventsNamed("panel_shown").size(), 1u);
    EXPECT_EQ(game.eventsNamed("panel_shown")[0].fields["panel"], "play");
}

}  // namespace
}  // namespace popshot
