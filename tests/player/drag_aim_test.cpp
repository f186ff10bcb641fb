// The four drag mechanics through the real input surface: how far a drag
// turns the gun, the clamp at 60 % of a screen side, the inverted
// mechanics, the next drag starting from the aim of the last shot, and a
// press given up without a release.
#include <gtest/gtest.h>
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/player/player.h"
#include "tests/player/player_level.h"
#include "tests/support/case_name.h"

namespace popshot::playertest {
namespace {

// The gun's forward axis must point at the muzzle plus this offset in the
// player's own frame (right, up, forward).
void expectAimOffset(engine::Vec3 offset) {
    engine::Transform& self = player().transform();
    engine::Vec3 expected = self.right() * offset.x + self.up() * offset.y + self.forward() * offset.z;
    EXPECT_LT(degreesBetween(player().gun->forward(), expected), 0.05f) << "offset " << offset.x << ", " << offset.y;
}

void drag(testing::GameFixture& game, engine::Vec2 from, engine::Vec2 to) {
    game.press(from);
    game.frames(1);
    game.move(to);
    game.frames(1);
}

struct DragCase {
    const char* name;
    Game::SHOOTING_MECHANIC mechanic;
    engine::Vec2 from, to;
    engine::Vec2 offset;  // expected lateral and vertical aim offset at 70 units
};

class DragAim : public ::testing::TestWithParam<DragCase> {};

// 1080 x 1920: 270 px across is 25 % of the width, 480 px up 25 % of the
// height; drags from corner to corner pass the 60 % clamp on both axes.
INSTANTIATE_TEST_SUITE_P(
    Mechanics, DragAim,
    ::testing::Values(DragCase{"DragQuarter", Game::DRAG, {540, 960}, {810, 1440}, {25, 25}},
                      DragCase{"DragClamped", Game::DRAG, {10, 10}, {1070, 1910}, {60, 60}},
                      DragCase{"InvertedQuarter", Game::DRAG_INVERTED, {540, 960}, {810, 480}, {-25, 25}},
                      DragCase{"InvertedClamped", Game::DRAG_INVERTED, {10, 10}, {1070, 1910}, {-60, -60}},
                      DragCase{"FastQuarter", Game::DRAG_FAST, {540, 960}, {270, 1440}, {-50, 50}},
                      DragCase{"FastClamped", Game::DRAG_FAST, {1070, 10}, {10, 1910}, {-120, 120}},
                      DragCase{"InvertedFastQuarter", Game::DRAG_INVERTED_FAST, {540, 960}, {810, 1440}, {-50, -50}},
                      DragCase{"InvertedFastClamped", Game::DRAG_INVERTED_FAST, {10, 1910}, {1070, 10}, {-120, 120}}),
    test_support::CaseName());

TEST_P(DragAim, TurnsTheGunByTheClampedDrag) {
    const DragCase& c = GetParam();
    testing::GameFixture game(options(stopLevel()));
    Game::instance->setCurrentShootingMechanic(c.mechanic);
    ASSERT_TRUE(reachStop(game));
    drag(game, c.from, c.to);
    expectAimOffset({c.offset.x, c.offset.y, 70});
    EXPECT_TRUE(game.eventsNamed("shot").empty());
    game.release(c.to);
    game.frames(1);
    EXPECT_EQ(game.eventsNamed("shot").size(), 1u);
}

TEST(DragAim, TheNextDragStartsFromTheAimOfTheLastShot) {
    testing::GameFixture game(options(stopLevel()));
    Game::instance->setCurrentShootingMechanic(Game::DRAG);
    ASSERT_TRUE(reachStop(game));
    drag(game, {540, 960}, {810, 960});
    game.release({810, 960});
    game.frames(1);
    ASSERT_EQ(game.eventsNamed("shot").size(), 1u);
    ASSERT_TRUE(finishShot(game));

    drag(game, {300, 700}, {570, 700});
    expectAimOffset({50, 0, 70});
    // The carried-over part counts towards the clamp too.
    game.move({840, 700});
    game.frames(1);
    expectAimOffset({60, 0, 70});
}

bool markerShown() { return Game::instance->getCurrentLevel()->viewfinder->gameObject().activeSelf(); }

// A drag whose press ends without a release over the game, cancelled by
// the window (pointer left it, focus lost) or lost altogether (the next
// press comes first), fires nothing: the marker goes, and the next plain
// tap fires along the aim the press found, and the drag after that starts
// from there too.
TEST(DragAim, APressGivenUpFiresNothingAndTheNextPressStartsAfresh) {
    for (bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "release lost");
        testing::GameFixture game(options(stopLevel()));
        Game::instance->setCurrentShootingMechanic(Game::DRAG);
        ASSERT_TRUE(reachStop(game));
        const engine::Vec3 before = player().gun->forward();
        drag(game, {540, 960}, {810, 1440});
        expectAimOffset({25, 25, 70});
        ASSERT_TRUE(markerShown());
        if (cancelled) {
            game.cancel();
            game.frames(1);
            EXPECT_FALSE(markerShown());
            EXPECT_FALSE(player().getIsAiming());
            EXPECT_LT(degreesBetween(player().gun->forward(), before), 0.05f);
        }
        game.frames(30);
        EXPECT_TRUE(game.eventsNamed("shot").empty());

        game.tap({540, 960});
        ASSERT_EQ(game.eventsNamed("shot").size(), 1u);
        EXPECT_LT(degreesBetween(player().gun->forward(), before), 0.05f);
        ASSERT_TRUE(finishShot(game));
        drag(game, {300, 700}, {570, 700});
        expectAimOffset({25, 0, 70});
    }
}

}  // namespace
}  // namespace popshot::playertest
