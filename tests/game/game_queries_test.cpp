// The controller's small queries: folding angles and reading the aiming mode.
#include <gtest/gtest.h>
#include "src/game/game.h"
#include "tests/support/fixture_levels.h"

namespace popshot {
namespace {

// At most one full turn is added or taken away: 540 becomes 180, but -540 only reaches -180 and
// stays there, though -180 itself folds to 180. Callers must pass angles within one turn of the
// range. Exact comparison works because these values have exact float forms.
TEST(FixAngle, FoldsOnceIntoTheHalfOpenTurnAroundZero) {
    const struct {
        float angle, folded;
    } cases[] = {{0, 0},     {180, 180},   {-180, 180}, {190, -170}, {-190, 170}, {-179.5f, -179.5f},
                 {540, 180}, {-540, -180}, {360, 0},    {359, -1},   {-360, 0},   {90, 90}};
    for (auto c : cases) EXPECT_EQ(Game::FixAngle(c.angle), c.folded) << c.angle;
}

// Both neighbours of the valid range, 0 and 5, are tried as well as a negative number.
TEST(ShootingMechanic, StoredModesOutsideOneToFourReadAsDrag) {
    const struct {
        int stored;
        Game::SHOOTING_MECHANIC mode;
    } cases[] = {{0, Game::DRAG},  {1, Game::DRAG_INVERTED}, {2, Game::DRAG_FAST}, {3, Game::DRAG_INVERTED_FAST},
                 {4, Game::TOUCH}, {5, Game::DRAG},          {-1, Game::DRAG}};
    for (auto c : cases) EXPECT_EQ(Game::toShootingMechanic(c.stored), c.mode) << c.stored;
}

// The mode is read from the running controller, so the fixture must exist and have stepped a frame
// first.
TEST(ShootingMechanic, TheControllerAimsByTouch) {
    testing::GameFixture game(testing::optionsFor({testing::wavesOf("T0", 1, 1)}));
    game.frames(1);
    EXPECT_EQ(Game::instance->getCurrentShootingMechanic(), Game::TOUCH);
}

}  // namespace
}  // namespace popshot
