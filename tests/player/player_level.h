// Small fixture levels for the player's scenarios: the player, aim marker
// and helper of a shipped level on a straight route along +z, with only the
// waves, finish stage, scenery and HUD elements a test asks for, played in
// the main scene. Also short ways to reach the player and its magazine.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>
#include "engine/math/vec.h"
#include "tests/support/game_fixture.h"

namespace popshot {
class Ball;
class Player;
}  // namespace popshot

namespace popshot::playertest {

using Json = nlohmann::ordered_json;

struct Waypoint {
    float z;     // distance along the route; the player starts at z = 0
    Json flags;  // PathElement fields, e.g. {{"isShooting", true}}
};

struct LevelPlan {
    std::vector<Waypoint> route;
    std::vector<Json> waves;     // the children of each wave, in play order
    std::optional<Json> finish;  // the children of the finish stage
    std::vector<Json> scenery;   // more objects of the level
    std::vector<Json> hud;       // more HUD elements, drawn over the input surface
    bool showPlayPanel = false;
};

// A wave of one enemy that stands far out of reach (130 units beyond the
// stop at z = 10): the wave never ends, so the player stays at its stop.
Json standingEnemyWave();
// A start, one shooting stop at z = 10 with that wave, and the end.
LevelPlan stopLevel();

testing::GameFixture::Options options(const LevelPlan& plan);

Json wallAt(engine::Vec3 position);

Player& player();
// The active ball held by magazine slot `slot`, or null.
Ball* ballIn(int slot);
int ballsUnderPlayer();
// Steps until the player stands at a shooting stop, ready to aim.
bool reachStop(testing::GameFixture& game);
// Steps until the shot in flight has ended.
bool finishShot(testing::GameFixture& game);
// Where a world point shows on the screen, pixels.
engine::Vec2 screenPointOf(engine::Vec3 world);
float degreesBetween(engine::Vec3 a, engine::Vec3 b);
// A point of the sky: a ray through it meets no collider.
inline constexpr engine::Vec2 SKY{540, 1750};

}  // namespace popshot::playertest
