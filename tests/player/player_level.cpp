/*
 * Builds the text of a test level and its scene from the shipped content and a LevelPlan, then
 * drives and queries the game that plays them. levelFile and sceneFile edit parsed copies of the
 * content, and options hands both to the fixture under the names by which they refer to each
 * other. The other helpers go through Game::instance, so they need a running fixture. A test
 * normally builds its options, creates the fixture and calls reachStop before it aims or fires.
 */
#include "tests/player/player_level.h"
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include "engine/core/game_object.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/timing/fixed_timer.h"

namespace popshot::playertest {

namespace {

Json readContent(const std::string& name) {
    std::ifstream in(std::string(POPSHOT_SOURCE_DIR) + "/content/" + name);
    if (!in) throw std::runtime_error("cannot read content file " + name);
    return Json::parse(in);
}

// Returns a reference into the object passed in, so it lives no longer than that object and edits
// through it change the object. The first match wins, and a missing child throws with its name.
Json& childNamed(Json& object, const std::string& name) {
    for (Json& child : object["children"])
        if (child.value("name", "") == name) return child;
    throw std::runtime_error("no child named " + name);
}

Json object(const std::string& name, Json components, Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

// The level root: the shipped player, marker, dots and helper; the plan's
// route, waves and finish.
Json levelFile(const LevelPlan& plan) {
    Json shipped = readContent("levels/Meadow.json")["objects"][0];
    // A copy of the shipped path: it keeps its own components, while its waypoints are dropped to
    // make room for the plan's.
    Json path = childNamed(shipped, "PlayerPath");
    path["children"] = Json::array();
    for (size_t i = 0; i < plan.route.size(); ++i) {
        const Waypoint& w = plan.route[i];
        Json point = object("P" + std::to_string(i), Json::array({{{"type", "PathElement"}, {"fields", w.flags}}}));
        point["transform"] = {{"position", {0, 0, w.z}}};
        path["children"].push_back(point);
    }
    Json children = Json::array({childNamed(shipped, "Player"), path});
    // Waves are numbered from 1, unlike the waypoints: the first is Wave1, the first waypoint P0.
    for (size_t i = 0; i < plan.waves.size(); ++i)
        children.push_back(object("Wave" + std::to_string(i + 1),
                                  Json::array({{{"type", "Stage"}, {"fields", {{"pointsEulerAngles", {0, 0, 0}}}}}}),
                                  plan.waves[i]));
    Json levelComponents = shipped["components"];
    // An empty array still makes a finish stage, one without children; only an unset plan.finish
    // leaves it out. The link is written into the first component of the level root, so that one
    // has to be the component with the stageFinish field.
    if (plan.finish) {
        children.push_back(object("Finish", Json::array({{{"type", "StageFinish"}, {"id", "finish"}}}), *plan.finish));
        levelComponents[0]["fields"]["stageFinish"] = "#finish";
    }
    for (const char* name : {"Viewfinder", "Dots", "AimHelper"}) children.push_back(childNamed(shipped, name));
    for (const Json& piece : plan.scenery) children.push_back(piece);
    return {{"objects", Json::array({object("PlayerFixture", levelComponents, children)})}};
}

Json sceneFile(const LevelPlan& plan) {
    Json scene = readContent("scenes/Main.json");
    for (Json& root : scene["objects"]) {
        if (root["name"] == "Game") {
            Json& fields = root["components"][0]["fields"];
            fields["levels"] = Json::array({"levels/PlayerFixture"});
            fields["showPlayPanel"] = plan.showPlayPanel;
        }
        if (root["name"] == "HUD") {
            Json& hud = root["children"];
            // Just above the input surface, the first child, so it is hit first.
            for (size_t i = 0; i < plan.hud.size(); ++i)
                hud.insert(hud.begin() + static_cast<std::ptrdiff_t>(1 + i), plan.hud[i]);
        }
    }
    return scene;
}

}  // namespace

// The route exists because the enemy's PathFollower refers to it by id; with a forward speed of 0
// the enemy stays at z = 140 instead of walking it.
Json standingEnemyWave() {
    Json route = object("EnemyRoute", Json::array({{{"type", "Path"}, {"id", "enemyPath"}}}));
    for (float z : {136.0f, 132.0f}) {
        Json point = object("E", Json::array({{{"type", "PathElement"}}}));
        point["transform"] = {{"position", {0, 0, z}}};
        route["children"].push_back(point);
    }
    Json enemy = {{"prefab", "prefabs/enemies/Runner"},
                  {"name", "Runner"},
                  {"transform", {{"position", {0, 0, 140}}}},
                  {"overrides", {{"PathFollower", {{"path", "#enemyPath"}, {"forwardSpeed", 0}}}}}};
    return Json::array({route, enemy});
}

LevelPlan stopLevel() {
    LevelPlan plan;
    plan.route = {{0, {{"isStart", true}}}, {10, {{"isShooting", true}}}, {30, {{"isEnd", true}}}};
    plan.waves = {standingEnemyWave()};
    return plan;
}

testing::GameFixture::Options options(const LevelPlan& plan) {
    testing::GameFixture::Options o;
    o.scene = "scenes/PlayerFixture";
    // The file keys carry the .json ending, while the scene option and the level list in sceneFile
    // name the same files without it. Rename them together.
    o.files["levels/PlayerFixture.json"] = levelFile(plan).dump();
    o.files["scenes/PlayerFixture.json"] = sceneFile(plan).dump();
    return o;
}

Json wallAt(engine::Vec3 position) {
    return {{"prefab", "prefabs/Wall"}, {"transform", {{"position", {position.x, position.y, position.z}}}}};
}

// Looks the player up anew on each call and throws if there is no game, level or player, so keep a
// Ref to anything needed after the player is destroyed.
Player& player() {
    Level* level = Game::instance ? Game::instance->getCurrentLevel() : nullptr;
    Player* p = level ? level->player.get() : nullptr;
    if (!p) throw std::runtime_error("no player in play");
    return *p;
}

// A slot number outside the magazine throws through at(); an existing slot without a ball gives
// null.
Ball* ballIn(int slot) {
    engine::Transform* t = player().bulletPoints.at(static_cast<size_t>(slot)).get();
    return t ? t->gameObject().getComponentInChildren<Ball>() : nullptr;
}

int ballsUnderPlayer() { return static_cast<int>(player().gameObject().getComponentsInChildren<Ball>().size()); }

// Gives up after 600 frames and returns false, so callers assert on the result. A frame runs
// before the first check.
bool reachStop(testing::GameFixture& game) {
    for (int i = 0; i < 600; ++i) {
        game.frames(1);
        if (!player().getIsBusy()) return true;
    }
    return false;
}

// Waits for both signs of the end, an empty timer and a cleared isShooting. With no shot in flight
// it returns true at once, so call it after firing.
bool finishShot(testing::GameFixture& game) {
    for (int i = 0; i < 120; ++i) {
        if (player().getShootTimer()->timerJobs().empty() && !player().isShooting) return true;
        game.frames(1);
    }
    return false;
}

engine::Vec2 screenPointOf(engine::Vec3 world) {
    engine::Vec3 s = Game::instance->myCamera->worldToScreenPoint(world);
    return {s.x, s.y};
}

float degreesBetween(engine::Vec3 a, engine::Vec3 b) {
    float c = engine::dot(a.normalized(), b.normalized());
    // Rounding can lift the dot product of two equal directions just above 1, where acos gives
    // NaN. Perpendicular vectors give acos(0) = 1.5708, times 57.29578 = 90 degrees.
    return std::acos(c > 1 ? 1 : c) * 57.29578f;
}

}  // namespace popshot::playertest
