// The colours a new level's balls get from the colour cycle (Blue, Green,
// Red, Yellow in the main scene), in the order the level start draws them:
// the player's balls, barrels, bonus figures, then the enemies wave by wave.
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "engine/core/game_object.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage.h"
#include "src/game/stage_finish.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/targets/enemy.h"
#include "tests/support/fixture_levels.h"

namespace popshot::testing {
namespace {

using nlohmann::json;

// What the tests compare of one ball. The defaulted equality covers all three fields, so a right
// colour under a wrong name still fails.
struct BallLook {
    std::string name;
    std::string material;
    bool own;
    bool operator==(const BallLook&) const = default;
};

// Lets a failed comparison print readable balls, such as "Ball_Keg_0_Blue (Blue)", where the test
// library would otherwise dump raw bytes.
std::ostream& operator<<(std::ostream& out, const BallLook& b) {
    return out << b.name << " (" << b.material << (b.own ? ", own" : "") << ")";
}

// Keeps the order in which the figure's balls are found; the vectors are compared element by
// element, so order counts as much as colour.
std::vector<BallLook> looks(const engine::GameObject& figure) {
    std::vector<BallLook> out;
    for (Ball* b : figure.getComponentsInChildren<Ball>(true))
        out.push_back({b->gameObject().name(), b->materialName(), b->isOryginal});
    return out;
}

// Searches only the level's direct children. A missing name throws, which fails the test with that
// name instead of handing back a null to follow.
engine::GameObject& child(const std::string& name) {
    for (engine::Transform* t : currentLevel().transform().children())
        if (t->gameObject().name() == name) return t->gameObject();
    throw std::runtime_error("no " + name + " in the level");
}

// at() throws on an index past the end; a negative one becomes a huge size_t in the cast and
// throws too.
engine::GameObject& enemy(int waveIndex, int index) {
    return wave(waveIndex).getEnemies().at(static_cast<size_t>(index))->gameObject();
}

// Materials matter for Custom figures, which keep them; the other figures here leave the list
// empty and take their colours from the cycle.
EnemyPlan figure(const std::string& name, int balls, Colouring colouring, std::vector<std::string> materials = {}) {
    return {name, balls, colouring, std::move(materials), 2};
}

// All tests share one plan, and each figure's colours depend on the draws made before it. The
// player takes 4 draws, Keg 4, Bloom 3, Mono 1, Custom none, Pairs 2 and Singles 3: 17 in all.
// Changing a ball count or group size, or the order of figures, shifts the expected colours of
// everything after it.
class LevelColours : public ::testing::Test {
protected:
    static LevelPlan level() {
        LevelPlan plan{"T0", {}, std::nullopt, {}};
        plan.waves = {
            {figure("Mono", 3, {Colouring::Mono, 4}), figure("Custom", 2, {Colouring::Custom, 4}, {"Red", "Green"})},
            {figure("Pairs", 3, {Colouring::Groups, 2}), figure("Singles", 2, {Colouring::Groups, 1})}};
        // The finish's guard asks for Mono, yet takes no draw; a draw here would show up in the
        // count the enemy test ends with.
        plan.finish = std::vector<EnemyPlan>{figure("Guard", 2, {Colouring::Mono, 4})};
        // The barrel prefab's six hidden balls, in runs of two.
        plan.extra.push_back(
            {{"prefab", "prefabs/Barrel"}, {"name", "Keg"}, {"transform", {{"position", {6, 1, 15}}}}});
        // Draws Blue and Green for its two groups and Red after the second, which is why the first
        // enemy begins at Yellow.
        plan.extra.push_back(
            ballsUnder("Bloom", 6, json::array({{{"type", "Bonus"}, {"fields", {{"colorsInGroup", 3}}}}})));
        return plan;
    }
    // The colours are read from a running level, so one frame is stepped before any test looks at
    // them.
    void SetUp() override { game.frames(1); }
    // Built anew for each test, as the expected colours count from the cycle's first entry.
    GameFixture game{optionsFor({level()})};
};

TEST_F(LevelColours, ThePlayersBallsComeFirstInBallOrder) {
    // Four balls take one draw each, a whole round of the cycle, so the next figure starts at Blue
    // again.
    EXPECT_EQ(looks(currentLevel().player->gameObject()),
              (std::vector<BallLook>{{"Ball_slingshoot_0_Blue", "Blue", false},
                                     {"Ball_slingshoot_1_Green", "Green", false},
                                     {"Ball_slingshoot_2_Red", "Red", false},
                                     {"Ball_slingshoot_3_Yellow", "Yellow", false}}));
}

TEST_F(LevelColours, ABarrelThenABonusFigureColourInGroupsAndDrawAfterEachGroup) {
    // The barrel starts the cycle again and its last draw goes to no ball.
    EXPECT_EQ(looks(child("Keg")), (std::vector<BallLook>{{"Ball_Keg_0_Blue", "Blue", false},
                                                          {"Ball_Keg_1_Blue", "Blue", false},
                                                          {"Ball_Keg_2_Green", "Green", false},
                                                          {"Ball_Keg_3_Green", "Green", false},
                                                          {"Ball_Keg_4_Red", "Red", false},
                                                          {"Ball_Keg_5_Red", "Red", false}}));
    // Six balls in groups of three use k and k+1 and leave the cycle at k+3.
    EXPECT_EQ(looks(child("Bloom")), (std::vector<BallLook>{{"Ball_Bloom_0_Blue", "Blue", true},
                                                            {"Ball_Bloom_1_Blue", "Blue", true},
                                                            {"Ball_Bloom_2_Blue", "Blue", true},
                                                            {"Ball_Bloom_3_Green", "Green", true},
                                                            {"Ball_Bloom_4_Green", "Green", true},
                                                            {"Ball_Bloom_5_Green", "Green", true}}));
}

TEST_F(LevelColours, EnemiesFollowWaveByWaveWithTheirOwnRules) {
    // Mono makes a single draw for the whole figure, and its three balls also share the index 0 in
    // their names.
    EXPECT_EQ(looks(enemy(0, 0)), (std::vector<BallLook>{{"Ball_Mono_0_Yellow", "Yellow", true},
                                                         {"Ball_Mono_0_Yellow", "Yellow", true},
                                                         {"Ball_Mono_0_Yellow", "Yellow", true}}));
    // Custom colours keep the template's materials and draw nothing.
    EXPECT_EQ(looks(enemy(0, 1)),
              (std::vector<BallLook>{{"Ball_Custom_0_Red", "Red", true}, {"Ball_Custom_1_Green", "Green", true}}));
    // Custom drew nothing, so Pairs goes on from Mono's Yellow to Blue. Two balls fill the first
    // group and Green is drawn for the third; its group stays half full, so no further draw
    // follows.
    EXPECT_EQ(looks(enemy(1, 0)), (std::vector<BallLook>{{"Ball_Pairs_0_Blue", "Blue", true},
                                                         {"Ball_Pairs_1_Blue", "Blue", true},
                                                         {"Ball_Pairs_2_Green", "Green", true}}));
    // Groups of one draw after every ball: Red, then Yellow, then a Blue that no ball gets. That
    // was the 17th draw, so the next one, asked for below, is Green.
    EXPECT_EQ(looks(enemy(1, 1)),
              (std::vector<BallLook>{{"Ball_Singles_0_Red", "Red", true}, {"Ball_Singles_1_Yellow", "Yellow", true}}));
    // The last group draw of each figure went to no ball.
    EXPECT_EQ(Game::instance->getRandomMaterial()->name, "Green");
}

TEST_F(LevelColours, EnemiesOfTheFinishKeepTheirTemplateLook) {
    // The balls keep the plain name "Ball" and the flag unset: they were neither renamed nor
    // recoloured, unlike the enemies of the waves.
    EXPECT_EQ(looks(currentLevel().stageFinish->gameObject().getComponentInChildren<Enemy>()->gameObject()),
              (std::vector<BallLook>{{"Ball", "Yellow", false}, {"Ball", "Yellow", false}}));
}

}  // namespace
}  // namespace popshot::testing
