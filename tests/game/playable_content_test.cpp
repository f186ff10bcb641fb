// Content the game could load but never finish is refused when it loads:
// no level to play, a player without a route of two waypoints or more or
// with a waypoint that holds the player, an enemy walking backwards, away or
// nowhere, more than the game is built to hold. Each gives one error with its file and JSON path.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include "engine/core/scene.h"
#include "engine/json/json_path.h"
#include "engine/serial/content_loader.h"
#include "src/game/registration.h"
#include "tests/support/fixture_levels.h"

namespace popshot::testing {
namespace {

using engine::jsonIndex;
using engine::jsonKey;
using nlohmann::json;

// Where a named child or a component type sits, as the loader names it.
struct Found {
    // Points into the JSON of the case being built, so a change made through it is what gets
    // loaded. It owns nothing, and inserting into or erasing from the array that holds the value
    // can leave it dangling.
    json* value;
    std::string path;
};

// Searches direct children only and takes the first with the name. The returned path carries the
// index found, as in objects[0].children[2], so expected errors need no hand-counted positions. An
// object without children gains a null entry here, which has size 0 and leads to the throw.
Found child(const Found& parent, const std::string& name) {
    json& children = (*parent.value)["children"];
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].value("name", "") == name)
            return {&children[i], jsonIndex(jsonKey(parent.path, "children"), i)};
    // A misspelt name ends the test with an exception instead of letting the edit change something
    // else or nothing.
    throw std::runtime_error("no child " + name);
}

// Works as child does, but matches the component's type; with two of one type the first is taken.
Found component(const Found& object, const std::string& type) {
    json& components = (*object.value)["components"];
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].value("type", "") == type)
            return {&components[i], jsonIndex(jsonKey(object.path, "components"), i)};
    throw std::runtime_error("no component " + type);
}

// Builds the path of a single field, such as fields.forwardSpeed below the component's own path.
// The field need not be present in the JSON.
std::string fieldPath(const Found& component, const std::string& field) {
    return jsonKey(jsonKey(component.path, "fields"), field);
}

// Adds the JSON to the shipped content under `file`, then loads it by its scene name, which is the
// same path without .json. The registries, loader and scene are built anew for each call and end
// with it, so only the errors come back and no load affects another.
engine::ContentErrors loadScene(const std::string& file, const json& text, const std::string& scene) {
    engine::serial::ComponentRegistry components;
    engine::serial::AssetLoaders assets;
    registerContentTypes(components, assets);
    engine::serial::ContentDir dir(std::filesystem::path(POPSHOT_SOURCE_DIR) / "content");
    dir.addFile(file, text.dump());
    engine::serial::ContentLoader loader(dir, components, assets);
    engine::Scene s;
    return loader.loadScene(s, scene).errors;
}

struct RefusedLevel {
    const char* what;
    // Breaks the level's root object; returns the JSON path of the error.
    std::function<std::string(const Found& root)> edit;
    // The complete text that follows the file and the path; it is compared whole, numbers
    // included.
    std::string message;
};

TEST(PlayableContent, ALevelThePlayerCannotWalkThroughIsRefused) {
    // The edits work on a level of one wave with one enemy, which is why they look for Wave1, W0E0
    // and W0E0Route. Each breaks one rule and leaves the others satisfied, since a second error
    // would fail the case.
    const RefusedLevel cases[] = {
        {"the player's route is null",
         [](const Found& root) {
             Found follower = component(child(root, "Player"), "PathFollower");
             (*follower.value)["fields"]["path"] = nullptr;
             return fieldPath(follower, "path");
         },
         "the player needs a route: a Path with at least 2 waypoints"},
        {"the player's route has one waypoint",
         [](const Found& root) {
             json& route = (*child(root, "PlayerPath").value)["children"];
             // Keeps only the first waypoint, still wrapped in an array. The error is expected at
             // the follower's path field, where the route is used, and not at the route object
             // that was cut short.
             route = json::array({route[0]});
             return fieldPath(component(child(root, "Player"), "PathFollower"), "path");
         },
         "the player's route needs at least 2 waypoints (PathElements), found 1"},
        {"the player's route has one active waypoint",
         [](const Found& root) {
             json& route = (*child(root, "PlayerPath").value)["children"];
             // Starts at 1 so that the first waypoint stays active. Inactive waypoints do not
             // count, so the message is the same as when they are missing: found 1.
             for (size_t i = 1; i < route.size(); ++i) route[i]["active"] = false;
             return fieldPath(component(child(root, "Player"), "PathFollower"), "path");
         },
         "the player's route needs at least 2 waypoints (PathElements), found 1"},
        {"the player has no PathFollower",
         [](const Found& root) {
             Found player = child(root, "Player");
             json& components = (*player.value)["components"];
             for (auto it = components.begin(); it != components.end(); ++it)
                 if ((*it)["type"] == "PathFollower") {
                     components.erase(it);
                     // Erasing invalidates the iterator, so the loop has to end here.
                     break;
                 }
             // With the follower gone, the error falls on the Player component. It is looked up
             // after the erase because the removal may have shifted its index.
             return jsonKey(component(player, "Player").path, "fields");
         },
         "a player needs a PathFollower on its object to walk its route"},
        {"an enemy walks backwards",
         [](const Found& root) {
             Found follower = component(child(child(root, "Wave1"), "W0E0"), "PathFollower");
             (*follower.value)["fields"]["forwardSpeed"] = -2;
             // The range includes 0: an enemy standing still is allowed, as the accepted levels
             // further down show, and only a negative speed is refused.
             return fieldPath(follower, "forwardSpeed");
         },
         "must be from 0 to 30, found -2"},
        {"an enemy without a route",
         [](const Found& root) {
             Found enemy = child(child(root, "Wave1"), "W0E0");
             (*component(enemy, "PathFollower").value)["fields"]["path"] = nullptr;
             // For an enemy the missing route is reported at the enemy's object, unlike the
             // player's, which is reported at the path field.
             return enemy.path;
         },
         "enemy 'W0E0' needs a PathFollower with a route (a Path of at least one waypoint) to walk to the player"},
        {"an enemy whose route ends away from the player",
         [](const Found& root) {
             // E1 is the last waypoint of the enemy's route. The wave's stop is at (0, 0, 10), so
             // moving E1 to (30, 0, 10) puts it exactly 30 units away, beyond the 8 allowed.
             Found end = child(child(child(root, "Wave1"), "W0E0Route"), "E1");
             (*end.value)["transform"]["position"] = {30, 0, 10};
             return end.path;
         },
         "the route of enemy 'W0E0' ends 30 units from its wave's stop at (0, 0, 10); it must end at the player, "
         "within 8 units"},
        {"an enemy whose route leaves the level",
         [](const Found& root) {
             // Moves the first waypoint and leaves the last at the player, so the rule about the
             // route's end stays satisfied. The level reaches 200 units around the player's route,
             // up to z 220, and 1000 lies beyond that.
             Found first = child(child(child(root, "Wave1"), "W0E0Route"), "E0");
             (*first.value)["transform"]["position"] = {0, 0, 1000};
             return first.path;
         },
         "waypoint 'E0' of the route of enemy 'W0E0' lies at (0, 0, 1000), outside the level (x -200 to 200, y -200 "
         "to 200, z -200 to 220)"},
        {"an enemy that stands outside the level",
         [](const Found& root) {
             // The route is a sibling of the enemy and not its child, so moving the enemy to z 500
             // leaves the waypoints in place and gives one error only.
             Found enemy = child(child(root, "Wave1"), "W0E0");
             (*enemy.value)["transform"]["position"] = {0, 0, 500};
             return enemy.path;
         },
         "enemy 'W0E0' stands at (0, 0, 500), outside the level (the player's route and 200 units around it: x -200 "
         "to 200, y -200 to 200, z -200 to 220)"},
        {"a waypoint of the player's route that holds the player for good",
         [](const Found& root) {
             Found route = child(root, "PlayerPath");
             json& points = (*route.value)["children"];
             // A bare PathElement with no fields sets none of the three flags that the message
             // names.
             json rest = {{"name", "Rest"},
                          {"transform", {{"position", {0, 0, 15}}}},
                          {"components", json::array({{{"type", "PathElement"}}})}};
             // Goes in between the shooting stop at index 1 and the end of the route, hence the
             // index 2 in the expected path.
             points.insert(points.begin() + 2, rest);
             return jsonIndex(jsonKey(route.path, "children"), 2);
         },
         "waypoint 'Rest' of the player's route would hold the player for good: past the first waypoint each needs "
         "isShooting, isMiddle or isEnd"},
        {"a stop more than there are waves",
         [](const Found& root) {
             Found route = child(root, "PlayerPath");
             json& points = (*route.value)["children"];
             // A copy of the real stop keeps its shooting flag, so the route now has two stops for
             // one wave. The error names the route as a whole, since neither stop is wrong by
             // itself.
             json stop = points[1];
             stop["name"] = "Extra";
             stop["transform"]["position"] = {0, 0, 15};
             points.insert(points.begin() + 2, stop);
             return route.path;
         },
         "the player's route has 2 shooting stops (the first and last waypoints aside) for 1 wave; it needs one stop "
         "per wave"},
        {"a route of 66 waypoints",
         [](const Found& root) {
             Found route = child(child(root, "Wave1"), "W0E0Route");
             // Repeats the first waypoint at the front, so the route still ends at the player and
             // only its length breaks a rule.
             json& points = (*route.value)["children"];
             while (points.size() < 66) points.insert(points.begin(), points.front());
             return jsonKey(component(route, "Path").path, "fields");
         },
         "a route has 66 waypoints; a route may have at most 64"},
        {"a figure of 201 balls",
         [](const Found& root) {
             Found enemy = child(child(root, "Wave1"), "W0E0");
             // The figure's children are its balls. Copying the first until there are 201 goes one
             // past the limit of 200.
             json& parts = (*enemy.value)["children"];
             while (parts.size() < 201) parts.push_back(parts.front());
             return enemy.path;
         },
         "figure 'W0E0' has 201 balls; a figure may have at most 200"},
    };
    for (const RefusedLevel& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh level, so the damage done by one edit does not carry over
        // to the next.
        json level = levelJson(wavesOf("Check", 1, 1));
        // The edit both breaks the level and names where the error belongs, so it has to run
        // before the load.
        std::string path = c.edit({&level["objects"][0], "objects[0]"});
        auto errors = loadScene("levels/Check.json", level, "levels/Check");
        // Exactly one error: a fault that also set off follow-up errors would fail here, and the
        // full list is printed to show them.
        ASSERT_EQ(errors.size(), 1u) << engine::toString(errors);
        EXPECT_EQ(errors[0].toString(), "levels/Check.json: " + path + ": " + c.message);
    }
}

TEST(PlayableContent, AWaveOfMoreBallsThanTheGameIsBuiltForIsRefused) {
    LevelPlan plan = wavesOf("Check", 1, 7);
    // Seven enemies of 180 balls make 1260, over the wave's 1200, while each figure stays under
    // its own limit of 200. Six such enemies would make 1080 and fit.
    for (EnemyPlan& enemy : plan.waves[0]) enemy.balls = 180;
    auto errors = loadScene("levels/Check.json", levelJson(plan), "levels/Check");
    ASSERT_EQ(errors.size(), 1u) << engine::toString(errors);
    EXPECT_EQ(errors[0].toString(),
              "levels/Check.json: objects[0].children[2]: wave 'Wave1' has 1260 balls on its enemies; a wave may have "
              "at most 1200");
}

TEST(PlayableContent, TheGameNeedsALevelInEverySlot) {
    struct Case {
        std::vector<json> levels;
        std::string field;  // of the Game component
        std::string message;
    };
    // An empty list is reported at the field itself, a null entry at its own slot, here index 1
    // after a valid level.
    const Case cases[] = {
        {{}, "levels", "the game needs at least one level"},
        {{"levels/Meadow", nullptr}, "levels[1]", "a level is needed here, found null"},
    };
    for (const Case& c : cases) {
        json scene = sceneJson({});
        // Starts with a null value, so that a scene without an object named Game stops at the
        // assertion below instead of being dereferenced in component.
        Found game{};
        for (size_t i = 0; i < scene["objects"].size(); ++i)
            if (scene["objects"][i].value("name", "") == "Game") game = {&scene["objects"][i], jsonIndex("objects", i)};
        ASSERT_TRUE(game.value);
        Found fields = component(game, "Game");
        (*fields.value)["fields"]["levels"] = c.levels;
        auto errors = loadScene("scenes/T.json", scene, "scenes/T");
        ASSERT_EQ(errors.size(), 1u) << engine::toString(errors);
        EXPECT_EQ(errors[0].toString(), "scenes/T.json: " + fields.path + ".fields." + c.field + ": " + c.message);
    }
}

TEST(PlayableContent, LevelsThatPlayAreAccepted) {
    struct Case {
        const char* what;
        LevelPlan plan;
        std::function<void(const Found& root)> edit;
    };
    // No waves also means no shooting stops, which still satisfies one stop per wave. The finish
    // borrows its single enemy from a separate one-wave plan.
    LevelPlan finishOnly = wavesOf("Check", 0, 0);
    finishOnly.finish = wavesOf("Check", 1, 1).waves[0];
    // Levels close to a refused one that must still load, so that the checks do not grow too
    // strict.
    const Case cases[] = {
        {"a finish stage and no wave", finishOnly, [](const Found&) {}},
        {"an enemy standing still far from its route's end", wavesOf("Check", 1, 1),
         [](const Found& root) {
             // The route's end goes to the same (30, 0, 10) that is refused for a walking enemy.
             // With speed 0 the enemy never walks the route, so where it ends does not matter.
             Found enemy = child(child(root, "Wave1"), "W0E0");
             (*component(enemy, "PathFollower").value)["fields"]["forwardSpeed"] = 0;
             (*child(child(child(root, "Wave1"), "W0E0Route"), "E1").value)["transform"]["position"] = {30, 0, 10};
         }},
        {"a mirrored enemy", wavesOf("Check", 1, 1),
         [](const Found& root) {
             (*child(child(root, "Wave1"), "W0E0").value)["transform"]["scale"] = {-1, 1, 1};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json level = levelJson(c.plan);
        c.edit({&level["objects"][0], "objects[0]"});
        auto errors = loadScene("levels/Check.json", level, "levels/Check");
        EXPECT_TRUE(errors.empty()) << engine::toString(errors);
    }
}

TEST(PlayableContent, TheShippedLevelsAreAccepted) {
    for (const char* name : {"Meadow", "Orchard", "Quarry", "Harbour", "Canyon", "Summit"}) {
        SCOPED_TRACE(name);
        // The scene holds a single object that refers to the level's prefab, so the shipped file
        // is loaded as it is and an error in it would surface here.
        auto errors = loadScene("scenes/T.json",
                                {{"objects", json::array({{{"prefab", std::string("levels/") + name}}})}}, "scenes/T");
        EXPECT_TRUE(errors.empty()) << engine::toString(errors);
    }
}

}  // namespace
}  // namespace popshot::testing
