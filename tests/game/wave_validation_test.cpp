// Level templates are checked when content loads: a wave that could never
// end (no enemy that will be live in it) is rejected with a clear error.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include "app/lib/runtime.h"
#include "engine/core/scene.h"
#include "engine/serial/content_loader.h"
#include "src/game/registration.h"
#include "tests/support/fixture_levels.h"

namespace popshot::testing {
namespace {

using nlohmann::json;

// The first test compares this text whole and the second searches for it inside a longer one, so a
// reworded message in the level check has to be changed here as well.
constexpr const char* NO_ENEMY = "a wave (Stage) needs at least one active Enemy under it";

// Looks only at direct children, so an enemy is reached with two nested calls. It returns a
// reference into the tree, so an edit through it changes the level itself.
json& childNamed(json& object, const std::string& name) {
    for (json& child : object["children"])
        if (child.value("name", "") == name) return child;
    throw std::runtime_error("no child " + name);
}

engine::ContentErrors load(const json& level) {
    engine::serial::ComponentRegistry components;
    engine::serial::AssetLoaders assets;
    registerContentTypes(components, assets);
    engine::serial::ContentDir dir(std::filesystem::path(POPSHOT_SOURCE_DIR) / "content");
    dir.addFile("levels/Check.json", level.dump());
    engine::serial::ContentLoader loader(dir, components, assets);
    engine::Scene scene;
    return loader.loadPrefab(scene, "levels/Check").errors;
}

// The edit gets the root object of a level with one wave, "Wave1", holding one enemy, "W0E0".
struct WaveCase {
    const char* what;
    std::function<void(json& root)> edit;
    bool rejected;
};

TEST(WaveValidation, AWaveNeedsAnEnemyThatWillBeLive) {
    const WaveCase cases[] = {
        {"a wave with one enemy", [](json&) {}, false},
        {"a wave without enemies", [](json& root) { childNamed(root, "Wave1")["children"] = json::array(); }, true},
        {"a wave whose enemy is inactive",
         [](json& root) { childNamed(childNamed(root, "Wave1"), "W0E0")["active"] = false; }, true},
        {"an enemy deeper under the wave",
         [](json& root) {
             json& wave = childNamed(root, "Wave1");
             // The group takes a copy of the wave's children before the next line replaces them,
             // which leaves the enemy two steps below the wave.
             json group = {{"name", "Group"}, {"children", wave["children"]}};
             wave["children"] = json::array({group});
         },
         false},
        {"an inactive stage without enemies, which is no wave",
         [](json& root) {
             root["children"].push_back(
                 {{"name", "Spare"}, {"active", false}, {"components", json::array({{{"type", "Stage"}}})}});
         },
         false},
    };
    for (const WaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The level is built anew for each case, so one edit never reaches the next.
        json level = levelJson(wavesOf("Check", 1, 1));
        c.edit(level["objects"][0]);
        engine::ContentErrors errors = load(level);
        // An accepted level must load with no errors at all, not merely without this one.
        if (!c.rejected) {
            EXPECT_TRUE(errors.empty()) << engine::toString(errors);
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << engine::toString(errors);
        EXPECT_EQ(errors[0].file, "levels/Check.json");
        EXPECT_EQ(errors[0].message, NO_ENEMY);
    }
}

TEST(WaveValidation, TheGameDoesNotStartOnALevelWithAnEmptyWave) {
    LevelPlan plan = wavesOf("T0", 2, 1);
    // Only the second of the two waves loses its enemy, so a check that stopped at the first wave
    // would let this level through.
    plan.waves[1].clear();
    try {
        GameFixture game(optionsFor({plan}));
        // Reached only when the constructor does not throw.
        FAIL() << "the scene loaded";
    } catch (const app::ContentFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find(NO_ENEMY), std::string::npos) << failure.what();
    }
}

}  // namespace
}  // namespace popshot::testing
