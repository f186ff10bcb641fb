// The shipped level templates, each started from a fresh launch at its place
// in the cycle: what a player sees of the road, the colours of the waves and
// the win.
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage.h"
#include "src/game/stage_finish.h"
#include "src/paths/path.h"
#include "src/paths/path_follower.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/targets/enemy.h"
#include "src/targets/wall.h"
#include "tests/support/fixture_levels.h"

namespace popshot::testing {
namespace {

// The shipped main scene, started at template `index` of the cycle.
class ShippedLevel : public ::testing::TestWithParam<int> {
protected:
    // Seeds the counter before handing over the options, because the game built from them starts
    // at the stored level. No level plans are given, which leaves the shipped main scene in use.
    static GameFixture::Options optionsAt(const TempDir& dir, int index) {
        seedLevelCounter(dir.path(), index);
        GameFixture::Options options;
        options.dataDir = dir.path();
        return options;
    }

    // World positions of the player's waypoints in walking order. It reads the current level, so
    // the tests call it after pressPlay.
    std::vector<engine::Vec3> route() {
        std::vector<engine::Vec3> points;
        Path* path = currentLevel().player->pathFollower->path.get();
        for (auto& element : path->pathElements) points.push_back(element->transform().position());
        return points;
    }

    // Has to be declared before `game`: members are built in order, so the directory exists when
    // optionsAt seeds it, and it is removed only after the game has gone.
    TempDir dir;
    GameFixture game{optionsAt(dir, GetParam())};
};

std::string templateName(const ::testing::TestParamInfo<int>& info) { return "Template" + std::to_string(info.param); }

// Whether `p` lies on a strip of road: a box of the road material, seen
// from above.
bool onRoad(engine::Scene& scene, engine::Vec3 p) {
    for (engine::MeshRenderer* r : scene.findAll<engine::MeshRenderer>()) {
        auto m = r->sharedMaterial();
        if (!m || m->name != "Road") continue;
        engine::Transform& t = r->transform();
        // In the box's own space its sides lie at 0.5 from the centre whatever its size and turn.
        // On a strip 4 wide, a point 1.5 from the middle comes out at 0.375 and counts as on the
        // road. Height is left out.
        engine::Vec3 local = t.inverseTransformPoint(p);
        if (std::fabs(local.x) <= 0.5f && std::fabs(local.z) <= 0.5f) return true;
    }
    return false;
}

TEST_P(ShippedLevel, TheRoadRunsUnderTheWholeRoute) {
    pressPlay(game);
    std::vector<engine::Vec3> points = route();
    // With fewer than two points the loop below would check nothing and the test would pass
    // without looking at the road.
    ASSERT_GE(points.size(), 2u);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        float length = engine::distance(points[i], points[i + 1]);
        // Tries a point every half unit: a leg of 1.2 is tested at 0, 0.5 and 1, and the next leg
        // begins at its end.
        for (float d = 0; d <= length; d += 0.5f) {
            engine::Vec3 p = points[i] + (points[i + 1] - points[i]) * (d / length);
            EXPECT_TRUE(onRoad(game.scene(), p)) << "leg " << i << " at " << p.x << ", " << p.z;
        }
    }
}

TEST_P(ShippedLevel, EveryWaveShowsEveryColourTheGunDeals) {
    pressPlay(game);
    std::set<std::string> dealt;
    for (auto& m : Game::instance->ballMaterials) dealt.insert(m->name);
    Level& level = currentLevel();
    for (size_t w = 0; w < level.stages.size(); ++w) {
        // A new set for each wave, so a colour shown in one wave cannot make up for its absence in
        // another. Comparing whole sets also catches a colour that the gun does not deal.
        std::set<std::string> shown;
        for (auto& enemy : level.stages[w]->getEnemies())
            for (Ball* b : enemy->gameObject().getComponentsInChildren<Ball>()) shown.insert(b->materialName());
        EXPECT_EQ(shown, dealt) << "wave " << w;
    }
}

// Enemies walk through scenery, so a wall stands beside their ways, with
// room for a figure's arms.
TEST_P(ShippedLevel, NoEnemyWalksThroughAWall) {
    constexpr float HALF_WIDTH = 2.5f;
    pressPlay(game);
    // The pointers stay valid because no frame runs after they are collected.
    std::vector<engine::Transform*> walls;
    for (Wall* w : game.scene().findAll<Wall>()) walls.push_back(&w->transform());
    Level& level = currentLevel();
    for (size_t w = 0; w < level.stages.size(); ++w)
        for (auto& enemy : level.stages[w]->getEnemies()) {
            // Begins where the enemy stands, so the stretch to its first waypoint is checked as
            // well.
            std::vector<engine::Vec3> way{enemy->transform().position()};
            for (auto& element : enemy->pathFollower->path->pathElements)
                way.push_back(element->transform().position());
            for (engine::Transform* wall : walls) {
                engine::Vec3 size = wall->lossyScale();
                // Ends both loops at the first contact, so an enemy and a wall give at most one
                // failure.
                bool meets = false;
                for (size_t i = 0; i + 1 < way.size() && !meets; ++i)
                    for (float t = 0; t <= 1 && !meets; t += 0.02f) {
                        engine::Vec3 local = wall->inverseTransformPoint(way[i] + (way[i + 1] - way[i]) * t);
                        // Multiplying by the wall's size turns local offsets back into world
                        // units, so the margin is the same for every wall. For a wall 4 wide the
                        // limit is 2 + 2.5 = 4.5 units from its middle. Both axes have to be
                        // within their limits to count as a meeting.
                        meets = std::fabs(local.x) * size.x <= size.x / 2 + HALF_WIDTH &&
                                std::fabs(local.z) * size.z <= size.z / 2 + HALF_WIDTH;
                    }
                EXPECT_FALSE(meets) << enemy->gameObject().name() << " meets the wall at " << wall->position().x << ", "
                                    << wall->position().z;
            }
        }
}

// Every wave cleared as it starts, the finish ended as when the magazine
// runs dry: the win's star bursts go off around the player at its finish.
TEST_P(ShippedLevel, TheWinBurstsGoOffAtTheFinish) {
    pressPlay(game);
    Level& level = currentLevel();
    for (size_t w = 0; w < level.stages.size(); ++w) {
        ASSERT_TRUE(game.runUntil("wave_started", 60)) << "wave " << w;
        for (size_t e = 0; e < wave(static_cast<int>(w)).getEnemies().size(); ++e)
            forceDestroy(static_cast<int>(w), static_cast<int>(e));
    }
    engine::Vec3 end = route().back();
    // A level without a finish stage is won by reaching the end of the route, so it needs no help
    // here.
    if (StageFinish* finish = level.stageFinish.get()) {
        Player& player = *level.player;
        // Waits until the player is within one unit of the end before ending the finish. The cap
        // of 3600 frames, a minute at 60 a second, keeps a player who never arrives from hanging
        // the test.
        for (int f = 0; f < 60 * 60 && engine::distance(player.transform().position(), end) > 1; ++f) game.frames(1);
        finish->maybeEnd(true);
    }
    ASSERT_TRUE(game.runUntil("game_finished", 60));
    game.frames(1);
    Player& player = *level.player;
    engine::Vec3 forward = player.transform().forward();
    ASSERT_EQ(Game::instance->gameOverParticles.size(), 2u);
    for (auto& burst : Game::instance->gameOverParticles) {
        ASSERT_TRUE(burst->isPlaying());
        engine::Vec3 from = burst->transform().position() - end;
        // How far the burst lies in front of the route's end, measured along the player's view; a
        // negative value would be behind.
        float ahead = engine::dot(from, forward);
        EXPECT_GT(ahead, 4.0f);
        EXPECT_LT(ahead, 20.0f);
        // Removing the forward part leaves the offset to the side and in height. With forward
        // along z, a burst at (3, 4, 10) from the end is 10 ahead and 5 off the line, which
        // passes.
        EXPECT_LT(engine::distance(from, forward * ahead), 8.0f);
    }
}

// The upper bound of Range is excluded, so the tests run for the indices from 0 to
// SHIPPED_TEMPLATES - 1.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevel, ::testing::Range(0, SHIPPED_TEMPLATES), templateName);

// Ties the constant to the game's own list: if a template were added without raising it, the suite
// above would skip that template, and this test fails instead.
TEST(ShippedTemplates, TwelveTemplatesPlayBeforeTheCycleRepeats) {
    GameFixture game({});
    game.frames(1);
    EXPECT_EQ(Game::instance->levels.size(), static_cast<size_t>(SHIPPED_TEMPLATES));
}

}  // namespace
}  // namespace popshot::testing
