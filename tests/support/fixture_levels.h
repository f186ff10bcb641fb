// Small level templates and a fixture scene for the game-flow scenarios: a
// straight route with one shooting stop per wave, the real player of the
// shipped levels, and plain enemies of a few balls that walk to the player.
#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>
#include "tests/support/game_fixture.h"

namespace popshot {
class Level;
class Stage;
}  // namespace popshot

namespace popshot::testing {

// How many level templates the game ships.
constexpr int SHIPPED_TEMPLATES = 12;

struct Colouring {
    enum Rule { Groups, Mono, Custom };
    Rule rule = Groups;
    int colorsInGroup = 4;
};

struct EnemyPlan {
    std::string name;
    int balls = 3;
    Colouring colouring;
    // The template material of each ball ("Red"); Yellow when not given.
    std::vector<std::string> materials;
    float forwardSpeed = 2;
};

struct LevelPlan {
    std::string name;
    std::vector<std::vector<EnemyPlan>> waves;
    // A finish stage at the end of the route with these enemies.
    std::optional<std::vector<EnemyPlan>> finish;
    // More children of the level root: barrels, bonus figures, scenery.
    std::vector<nlohmann::json> extra;
};

// `waves` waves of `enemies` enemies each, named "W<wave>E<enemy>".
LevelPlan wavesOf(const std::string& name, int waves, int enemies, float forwardSpeed = 2);

// A figure of `balls` balls under one object (a bonus figure, a scenery piece).
nlohmann::json ballsUnder(const std::string& name, int balls, nlohmann::json components);

nlohmann::json levelJson(const LevelPlan& level);
// The shipped main scene, playing these level templates ("levels/T0").
nlohmann::json sceneJson(const std::vector<std::string>& levels);

// Fixture options for a game on these templates, in order, stored as
// "levels/<name>" and played from the scene "scenes/T".
GameFixture::Options optionsFor(const std::vector<LevelPlan>& levels);

// Writes the level counter into the store of a data folder.
void seedLevelCounter(const std::filesystem::path& dataDir, int value);

// Steering the running game.
Level& currentLevel();
Stage& wave(int index);
// Runs the first frame and presses the start panel's play button.
void pressPlay(GameFixture& game);
// Destroys enemy `enemy` of wave `wave` as a barrel would.
void forceDestroy(int wave, int enemy);
std::vector<float> progressFractions(const GameFixture& game);

}  // namespace popshot::testing
