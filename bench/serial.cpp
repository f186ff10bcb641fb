// Content loading costs: everything in content/ plus a generated
// 1,000-object level template loaded at start-up (aim: under 200 ms), and
// copying that level template into play (aim: under 5 ms).
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include "engine/core/scene.h"
#include "engine/serial/content_loader.h"
#include "engine/serial/engine_assets.h"
#include "engine/serial/engine_components.h"

using namespace engine;
using namespace engine::serial;
namespace fs = std::filesystem;

namespace {

constexpr int enemies = 50;
constexpr int ballsPerEnemy = 19;  // 50 x (1 + 19) = 1,000 objects

// The folders come first because ofstream doesn't create them. The temporary stream closes at the
// end of its statement, so the text is on file before a loader reads it.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A level of enemies built of balls: half plain objects, half prefab
// instances with an override, in four shared materials.
std::string levelJson() {
    // These paths have no extension and must match the files that BenchContent writes.
    const char* colours[] = {"materials/bench/Red", "materials/bench/Green", "materials/bench/Blue",
                             "materials/bench/Yellow"};
    // The JSON library turns a brace list made up of pairs led by a string into an object, and
    // other lists into arrays. That is why a list of one component has an extra pair of braces,
    // and why an empty list is spelled json::array().
    nlohmann::json level = {{"name", "Level"}, {"children", nlohmann::json::array()}};
    for (int e = 0; e < enemies; ++e) {
        nlohmann::json enemy = {{"name", "Enemy" + std::to_string(e)},
                                {"transform", {{"position", {e * 2.0, 0, 20}}}},
                                {"components", {{{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}}}}}},
                                {"children", nlohmann::json::array()}};
        // Of the 19 balls, the 10 with an even b are plain and the 9 with an odd b are prefab
        // instances. As (e + b) % 4 is used for even b only, enemy 0 takes colours 0 and 2, and
        // enemy 1 takes 1 and 3; it needs both kinds of enemy to use all four.
        for (int b = 0; b < ballsPerEnemy; ++b) {
            nlohmann::json position = {0, b * 0.5, 0};
            if (b % 2)
                enemy["children"].push_back({{"prefab", "prefabs/bench/Ball"},
                                             {"transform", {{"position", position}}},
                                             {"overrides", {{"SphereCollider", {{"radius", 0.3}}}}}});
            else
                enemy["children"].push_back(
                    {{"name", "BenchBall"},
                     {"transform", {{"position", position}, {"scale", 0.5}}},
                     {"components",
                      {{{"type", "SphereCollider"}, {"fields", {{"radius", 0.5}}}},
                       {{"type", "MeshRenderer"}, {"fields", {{"materials", {colours[(e + b) % 4]}}}}}}}});
        }
        level["children"].push_back(enemy);
    }
    // The level is the one root object, which BM_InstantiateLevelTemplate relies on when it copies
    // objects[0].
    return nlohmann::json{{"objects", {level}}}.dump(2);
}

// The repository's content plus the generated level, in a temporary folder.
struct BenchContent {
    // The process id keeps two runs at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("popshot_bench_serial_" + std::to_string(getpid()));
    ComponentRegistry components;
    AssetLoaders assets;
    BenchContent() {
        registerEngineComponents(components);
        registerEngineAssetLoaders(assets);
        // fs::copy() without an overwrite option fails on a file that already exists, so leftovers
        // under the same name have to go first.
        fs::remove_all(root);
        fs::copy(fs::path(POPSHOT_SOURCE_DIR) / "content", root, fs::copy_options::recursive);
        write(root / "materials/bench/Red.json", R"({"color": [1, 0.2, 0.2, 1]})");
        write(root / "materials/bench/Green.json", R"({"color": [0.2, 1, 0.2, 1]})");
        write(root / "materials/bench/Blue.json", R"({"color": [0.2, 0.2, 1, 1]})");
        write(root / "materials/bench/Yellow.json",
              R"({"color": [1, 1, 0.2, 1], "mainTexture": "textures/symbols/yellow"})");
        // Besides the collider and the mesh, this ball has a particle system and an audio source,
        // so the level's prefab instances carry more than its plain balls. The star sprite and the
        // pop sound come from the copied content and must exist there.
        write(root / "prefabs/bench/Ball.json", R"({"objects": [{"name": "BenchBall", "transform": {"scale": 0.5},
            "components": [{"type": "SphereCollider"}, {"type": "MeshRenderer", "fields": {"materials": ["materials/bench/Blue"]}},
                           {"type": "ParticleSystem", "fields": {"sprite": "textures/particles/star"}},
                           {"type": "AudioSource", "fields": {"clip": "sounds/pop_0"}}]}]})");
        write(root / "levels/Big.json", levelJson());
    }
    ~BenchContent() { fs::remove_all(root); }
};

// Built on first use and shared by both benchmarks, so the copying happens once and before their
// timed loops. The folder is removed when the program ends.
BenchContent& content() {
    static BenchContent c;
    return c;
}

// Every asset file of the directory through its registered loader
// (textures, sounds, materials, sprites, animator controllers), then the level.
void BM_LoadAllContentAtStartup(benchmark::State& state) {
    BenchContent& c = content();
    ContentDir dir(c.root);
    for (auto _ : state) {
        // Loader, scene and error list are new in each round, so no asset held by an earlier
        // loader shortens the next load. They are also destroyed inside the loop, so their
        // clean-up is part of the time.
        ContentLoader loader(dir, c.components, c.assets);
        Scene scene;
        ContentErrors errors;
        for (const auto& file : dir.list("")) {
            // Files that no registered loader claims are passed over.
            const auto* entry = c.assets.forFile(file);
            if (!entry) continue;
            // Asset paths leave out the extension: materials/bench/Red.json is asked for as
            // materials/bench/Red.
            std::string path = file.substr(0, file.size() - entry->extension.size());
            benchmark::DoNotOptimize(loader.assets().load(entry->type, path, file, "", errors));
        }
        auto level = loader.loadPrefab(scene, "levels/Big");
        appendUnique(errors, level.errors);
        // One error, from an asset or from the level, stops the benchmark, so that no time is
        // reported for a partial load.
        if (!errors.empty()) return state.SkipWithError(toString(errors).c_str());
        benchmark::DoNotOptimize(level.objects);
    }
}
BENCHMARK(BM_LoadAllContentAtStartup)->Unit(benchmark::kMillisecond);

void BM_InstantiateLevelTemplate(benchmark::State& state) {
    BenchContent& c = content();
    ContentDir dir(c.root);
    ContentLoader loader(dir, c.components, c.assets);
    Scene scene;
    auto level = loader.loadPrefab(scene, "levels/Big");
    if (!level.ok()) return state.SkipWithError(toString(level.errors).c_str());
    // The template is loaded once, outside the timing; the loop then copies this root with
    // everything below it.
    const GameObject& original = *level.objects[0].get();
    for (auto _ : state) {
        GameObject& copy = scene.instantiate(original);
        benchmark::DoNotOptimize(&copy);
        // Only the copying is timed. The copy is destroyed and flushed in each round, or the scene
        // would grow with every iteration.
        state.PauseTiming();
        copy.destroy();
        scene.flushDestroyed();
        state.ResumeTiming();
    }
    // Worked out from the constants rather than counted: 50 x (1 + 19) = 1,000.
    state.counters["objects"] = static_cast<double>(enemies * (1 + ballsPerEnemy));
}
BENCHMARK(BM_InstantiateLevelTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
