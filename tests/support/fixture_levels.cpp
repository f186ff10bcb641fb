/*
 * Builds small playable levels as JSON and steers the game that runs them. A LevelPlan goes
 * through levelJson, which copies the player, the aiming objects and the level's settings from the
 * shipped Meadow level and generates the route, waves and enemies itself. optionsFor places those
 * texts, with a scene that lists them, among the fixture's in-memory files, so the content folder
 * stays untouched. Once a GameFixture runs on these options, the steering functions reach it
 * through the global instances and throw when the level, wave, enemy or panel they need is absent.
 */
#include "tests/support/fixture_levels.h"
#include <fstream>
#include <stdexcept>
#include "app/lib/program_names.h"
#include "engine/storage/int_store_text.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage.h"
#include "src/hud/play_panel.h"
#include "src/targets/enemy.h"

namespace popshot::testing {

using nlohmann::json;

namespace {

// Stops lie at multiples of this along z, with the end one spacing past the last: two waves give
// stops at 10 and 20 and an end at 30.
constexpr float WAVE_SPACING = 10;

// Reads from the source tree, not from a fixture's in-memory files. A missing file throws with its
// name and malformed JSON throws from the parser, so a test stops here rather than on a half-built
// level.
json readContent(const std::string& name) {
    std::ifstream in(std::filesystem::path(POPSHOT_SOURCE_DIR) / "content" / name);
    if (!in) throw std::runtime_error("missing content file " + name);
    return json::parse(in);
}

json at(float x, float y, float z) { return json::array({x, y, z}); }

// With an empty flag the element gets no `fields` key at all.
json waypoint(const std::string& name, json position, const std::string& flag = "") {
    json element = {{"type", "PathElement"}};
    if (!flag.empty()) element["fields"] = {{flag, true}};
    return {{"name", name}, {"transform", {{"position", position}}}, {"components", json::array({element})}};
}

// The index doubles as the x position, so balls stand in a row one unit apart. Yellow writes no
// override and leaves the prefab's own material in place.
json ball(int i, const std::string& material) {
    json b = {{"prefab", "prefabs/Ball"}, {"transform", {{"position", at(static_cast<float>(i), 1, 0)}}}};
    if (material != "Yellow") b["overrides"] = {{"Mesh:MeshRenderer", {{"materials", {"materials/" + material}}}}};
    return b;
}

// `materials` may be shorter than `count`: three balls with just "Red" come out Red, Yellow,
// Yellow. Entries beyond `count` are ignored.
json ballChildren(int count, const std::vector<std::string>& materials) {
    json out = json::array();
    for (int i = 0; i < count; ++i)
        out.push_back(ball(i, i < static_cast<int>(materials.size()) ? materials[static_cast<size_t>(i)] : "Yellow"));
    return out;
}

// An enemy standing at `position`, facing the player (down the route), with
// a route of two legs: straight ahead first, then to `goal`.
void addEnemy(json& children, const EnemyPlan& e, json position, json goal) {
    // The ids of the path, rigidbody and enemy are built from this name and the "#" references
    // below repeat them, so names must differ between the enemies of one level.
    const std::string& n = e.name;
    float x = position[0], z = position[2];
    children.push_back({{"name", n + "Route"},
                        {"components", json::array({{{"type", "Path"}, {"id", n + "Path"}}})},
                        {"children", json::array({waypoint("E0", at(x, 0, z - 1)), waypoint("E1", goal)})}});
    // Groups sets neither flag, while Mono and Custom set one each; colorsInGroup is written
    // whatever the rule.
    json enemy = {{"myRigidbody", "#" + n + "Rb"},
                  {"isMonoColor", e.colouring.rule == Colouring::Mono},
                  {"isCustomColor", e.colouring.rule == Colouring::Custom},
                  {"colorsInGroup", e.colouring.colorsInGroup}};
    json follower = {{"pathFollowerCharacter", "#" + n + "Enemy"},
                     {"path", "#" + n + "Path"},
                     {"forwardSpeed", e.forwardSpeed},
                     {"angleSpeed", 1.5}};
    children.push_back({{"name", n},
                        {"transform", {{"position", position}, {"rotation", at(0, 180, 0)}}},
                        {"components", json::array({{{"type", "Rigidbody"},
                                                     {"id", n + "Rb"},
                                                     {"fields", {{"isKinematic", true}, {"useGravity", false}}}},
                                                    {{"type", "PathFollower"}, {"fields", follower}},
                                                    {{"type", "Enemy"}, {"id", n + "Enemy"}, {"fields", enemy}}})},
                        {"children", ballChildren(e.balls, e.materials)}});
}

// Looks at direct children alone and returns a copy of the first match.
json meadowChild(const json& meadowRoot, const std::string& name) {
    for (const json& child : meadowRoot["children"])
        if (child.value("name", "") == name) return child;
    throw std::runtime_error("levels/Meadow has no " + name);
}

}  // namespace

LevelPlan wavesOf(const std::string& name, int waves, int enemies, float forwardSpeed) {
    LevelPlan plan{name, {}, std::nullopt, {}};
    for (int w = 0; w < waves; ++w) {
        std::vector<EnemyPlan> wave;
        for (int e = 0; e < enemies; ++e) {
            EnemyPlan enemy;
            // Both numbers start at 0, so two waves of three run from W0E0 to W1E2. That keeps the
            // names distinct, as addEnemy needs for its ids.
            enemy.name = "W" + std::to_string(w) + "E" + std::to_string(e);
            enemy.forwardSpeed = forwardSpeed;
            wave.push_back(enemy);
        }
        plan.waves.push_back(wave);
    }
    return plan;
}

json ballsUnder(const std::string& name, int balls, json components) {
    return {{"name", name}, {"components", std::move(components)}, {"children", ballChildren(balls, {})}};
}

json levelJson(const LevelPlan& plan) {
    const json meadow = readContent("levels/Meadow.json")["objects"][0];
    const int waves = static_cast<int>(plan.waves.size());
    const float endZ = WAVE_SPACING * static_cast<float>(waves + 1);

    // P0 is the start, then comes one shooting stop per wave, then the end. With no waves the
    // route is just P0 and an end at z 10.
    json route = json::array({waypoint("P0", at(0, 0, 0), "isStart")});
    for (int w = 0; w < waves; ++w)
        route.push_back(
            waypoint("P" + std::to_string(w + 1), at(0, 0, WAVE_SPACING * static_cast<float>(w + 1)), "isShooting"));
    route.push_back(waypoint("P" + std::to_string(waves + 1), at(0, 0, endZ), "isEnd"));

    json children = json::array({meadowChild(meadow, "Player")});
    children.push_back({{"name", "PlayerPath"},
                        {"components", json::array({{{"type", "Path"}, {"id", "playerPath"}}})},
                        {"children", route}});
    for (int w = 0; w < waves; ++w) {
        const auto& enemies = plan.waves[static_cast<size_t>(w)];
        // Repeats the sum used for the route's stops above; the two must stay in step or the wave
        // no longer belongs to its stop.
        float stopZ = WAVE_SPACING * static_cast<float>(w + 1);
        json waveChildren = json::array();
        for (size_t e = 0; e < enemies.size(); ++e) {
            // Centres the row on the route, 3 apart: three enemies get x -3, 0 and 3. In the first
            // wave, whose stop is at z 10, they start at z 30 and head for z 11.5, drawn together
            // to x -0.3, 0 and 0.3.
            float x = 3.0f * static_cast<float>(e) - 1.5f * static_cast<float>(enemies.size() - 1);
            addEnemy(waveChildren, enemies[e], at(x, 0, stopZ + 20), at(x * 0.1f, 0, stopZ + 1.5f));
        }
        children.push_back({{"name", "Wave" + std::to_string(w + 1)},
                            {"components", json::array({{{"type", "Stage"}}})},
                            {"children", waveChildren}});
    }
    json levelFields = meadow["components"][0]["fields"];
    // Asks whether a finish was planned, not whether it has enemies: an empty list still makes a
    // Finish stage.
    if (plan.finish) {
        json finishChildren = json::array();
        // These positions leave out endZ, which the Finish object carries itself. All finish
        // enemies share one start and one goal.
        for (const EnemyPlan& e : *plan.finish) addEnemy(finishChildren, e, at(0, 0, 12), at(0, 0, 1));
        children.push_back({{"name", "Finish"},
                            {"transform", {{"position", at(0, -30, endZ)}}},
                            {"components", json::array({{{"type", "StageFinish"}, {"id", "finish"}}})},
                            {"children", finishChildren}});
        // Must match the id given to the StageFinish component above.
        levelFields["stageFinish"] = "#finish";
    }
    for (const char* name : {"Viewfinder", "Dots", "AimHelper"}) children.push_back(meadowChild(meadow, name));
    for (const json& piece : plan.extra) children.push_back(piece);
    json root = {{"name", plan.name},
                 {"components", json::array({{{"type", "Level"}, {"fields", levelFields}}})},
                 {"children", children}};
    return {{"objects", json::array({root})}};
}

json sceneJson(const std::vector<std::string>& levels) {
    json scene = readContent("scenes/Main.json");
    for (json& object : scene["objects"])
        if (object.value("name", "") == "Game") object["components"][0]["fields"]["levels"] = levels;
    return scene;
}

GameFixture::Options optionsFor(const std::vector<LevelPlan>& levels) {
    GameFixture::Options options;
    std::vector<std::string> paths;
    // The scene lists a level without ".json", while its file key has it. Two plans of the same
    // name would share one key and the later text would win, so names must differ.
    for (const LevelPlan& level : levels) {
        paths.push_back("levels/" + level.name);
        options.files["levels/" + level.name + ".json"] = levelJson(level).dump();
    }
    options.files["scenes/T.json"] = sceneJson(paths).dump();
    options.scene = "scenes/T";
    return options;
}

void seedLevelCounter(const std::filesystem::path& dataDir, int value) {
    // Replaces the whole store file, so other values in it are lost. The folder must already
    // exist.
    std::ofstream(dataDir / "store.txt") << engine::formatIntStore(app::PROGRAM_NAME, {{Game::LEVEL_KEY, value}});
}

Level& currentLevel() {
    if (!Game::instance || !Game::instance->getCurrentLevel()) throw std::runtime_error("no level is running");
    return *Game::instance->getCurrentLevel();
}

Stage& wave(int index) {
    // An index outside the list throws from at(); an entry whose reference is empty gets the
    // clearer message below.
    Stage* stage = currentLevel().stages.at(static_cast<size_t>(index)).get();
    if (!stage) throw std::runtime_error("wave " + std::to_string(index) + " is gone");
    return *stage;
}

void pressPlay(GameFixture& game) {
    // The panel is looked up after this frame, and its handler is then called directly, without
    // pointer input.
    game.frames(1);
    if (!PlayPanel::instance) throw std::runtime_error("the scene has no start panel");
    PlayPanel::instance->onPlayButtonClick();
}

void forceDestroy(int waveIndex, int enemy) {
    Enemy* e = wave(waveIndex).getEnemies().at(static_cast<size_t>(enemy)).get();
    if (!e) throw std::runtime_error("the enemy is gone");
    e->incDestoryedBalls(nullptr, true);
}

// Covers the events kept since the last clearEvents, oldest first; each must carry a numeric
// fraction.
std::vector<float> progressFractions(const GameFixture& game) {
    std::vector<float> out;
    for (const Event& e : game.eventsNamed("progress")) out.push_back(e.fields["fraction"].get<float>());
    return out;
}

}  // namespace popshot::testing
