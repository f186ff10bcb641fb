// The player's reactions to the waypoints of its route.
#include <gtest/gtest.h>
#include "src/player/player.h"
#include "tests/player/player_level.h"

namespace popshot::playertest {
namespace {

TEST(Route, AWaypointThatIsBothEndAndShootingIsPassedAsAnEnd) {
    LevelPlan plan = stopLevel();
    // The waypoint at z = 10 carries both flags. Were it treated as a stop, the wave would start
    // there; starting near z = 20 shows that it was passed.
    plan.route = {{0, {{"isStart", true}}},
                  {10, {{"isEnd", true}, {"isShooting", true}}},
                  {20, {{"isShooting", true}}},
                  {30, {{"isEnd", true}}}};
    testing::GameFixture game(options(plan));
    ASSERT_TRUE(game.runUntil("wave_started", 5));
    EXPECT_NEAR(player().transform().position().z, 20, 1.5f);
    // One event in total: the waypoint at z = 10 did not start a wave on the way.
    EXPECT_EQ(game.eventsNamed("wave_started").size(), 1u);
    EXPECT_FALSE(player().getIsBusy());
}

}  // namespace
}  // namespace popshot::playertest
