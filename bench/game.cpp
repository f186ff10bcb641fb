// The whole game headless, as the drivers run it (logic, physics, UI events,
// animation; the null audio backend, no renderer): a frame of the real first
// level during its first wave (aim: under 1 ms), a frame of a stress level of
// about 2,000 balls (aim: under 2 ms), starting a level (aim: under 16 ms),
// and a level change per template: Game::startLevel, the old copy of the
// same template going, and the frame after it (aims: Summit under 4 ms, the
// stress level of about 2,000 balls under 16 ms).
#include "src/game/game.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include "app/lib/event_hub.h"
#include "app/lib/runtime.h"
#include "engine/core/time.h"
#include "src/targets/ball.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr float FRAME = 1.0f / 60.0f;
constexpr int STRESS_BALLS = 2000;

const fs::path CONTENT = fs::path(POPSHOT_SOURCE_DIR) / "content";

json readContent(const std::string& file) {
    std::ifstream in(CONTENT / file);
    if (!in) throw std::runtime_error("missing content file " + file);
    return json::parse(in);
}

json* findGameFields(json& object) {
    if (object.contains("components"))
        for (json& component : object["components"])
            if (component["type"] == "Game") return &component["fields"];
    if (object.contains("children"))
        for (json& child : object["children"])
            if (json* found = findGameFields(child)) return found;
    return nullptr;
}

json& gameFields(json& scene) {
    for (json& object : scene["objects"])
        if (json* found = findGameFields(object)) return *found;
    throw std::runtime_error("scenes/Main has no Game component");
}

bool hasComponent(const json& object, const std::string& type) {
    for (const json& c : object.value("components", json::array()))
        if (c["type"] == type) return true;
    return false;
}

void shift(json& object, float dx, float dz) {
    if (object.contains("transform") && object["transform"].contains("position")) {
        json& p = object["transform"]["position"];
        p[0] = p[0].get<float>() + dx;
        p[2] = p[2].get<float>() + dz;
    }
}

// The level with its first wave's enemies (and their routes) copied
// `copies` more times, side by side and further back.
json withCrowd(json level, int copies) {
    json& root = level["objects"][0];
    json* stage = nullptr;
    for (json& child : root["children"])
        if (hasComponent(child, "Stage")) {
            stage = &child;
            break;
        }
    if (!stage) throw std::runtime_error("the first level has no wave");
    json added = json::array();
    for (const json& enemy : (*stage)["children"]) {
        if (!enemy.contains("prefab")) continue;
        std::string pathId = enemy["overrides"]["PathFollower"]["path"].get<std::string>().substr(1);
        const json* route = nullptr;
        for (const json& child : (*stage)["children"])
            for (const json& c : child.value("components", json::array()))
                if (c["type"] == "Path" && c.value("id", "") == pathId) route = &child;
        if (!route) throw std::runtime_error("no route " + pathId + " in the first wave");
        for (int k = 1; k <= copies; ++k) {
            std::string suffix = "_" + std::to_string(k);
            float dx = static_cast<float>(k % 7 - 3) * 2.5f, dz = static_cast<float>(k / 7) * 4.0f;
            json r = *route;
            r["name"] = r["name"].get<std::string>() + suffix;
            for (json& c : r["components"])
                if (c["type"] == "Path") c["id"] = pathId + suffix;
            for (json& point : r["children"]) shift(point, dx, dz);
            json e = enemy;
            e["name"] = e["name"].get<std::string>() + suffix;
            if (e.contains("id")) e["id"] = e["id"].get<std::string>() + suffix;
            e["overrides"]["PathFollower"]["path"] = "#" + pathId + suffix;
            shift(e, dx, dz);
            added.push_back(r);
            added.push_back(e);
        }
    }
    for (json& a : added) (*stage)["children"].push_back(a);
    return level;
}

// A running game in a data folder of its own, with the wave starts counted.
class RunningGame {
public:
    explicit RunningGame(std::map<std::string, std::string> files = {}, std::string scene = "scenes/Main")
        : dir_(fs::temp_directory_path() /
               ("popshot-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Screen::setSize(1080, 1920);
        hub_.listen([this](const std::string& event, const nlohmann::ordered_json&) {
            if (event == "wave_started") ++waves_;
        });
        popshot::app::RuntimeSettings settings;
        settings.contentDir = CONTENT;
        settings.scene = std::move(scene);
        settings.extraFiles = std::move(files);
        settings.dataDir = dir_;
        settings.seed = 1;
        settings.headless = true;
        runtime_ = std::make_unique<popshot::app::GameRuntime>(settings, audio_);
    }
    ~RunningGame() {
        runtime_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    void step() { runtime_->step(FRAME); }
    // Taps the start panel and plays on until the first wave sets off.
    void startFirstWave() {
        engine::Vec2 centre{540, 960};
        step();
        runtime_->ui().push({engine::PointerInput::Type::Down, centre});
        step();
        runtime_->ui().push({engine::PointerInput::Type::Up, centre});
        for (int i = 0; i < 60 * 30 && waves_ == 0; ++i) step();
        if (waves_ == 0) throw std::runtime_error("the first wave did not start");
    }
    size_t balls() { return runtime_->scene().findAll<popshot::Ball>().size(); }

private:
    static inline int counter_ = 0;
    fs::path dir_;
    popshot::app::EventHub hub_;
    engine::NullAudioBackend audio_;
    std::unique_ptr<popshot::app::GameRuntime> runtime_;
    int waves_ = 0;
};

// The main scene playing only `level`.
std::map<std::string, std::string> oneLevelFiles(const std::string& level) {
    json scene = readContent("scenes/Main.json");
    gameFields(scene)["levels"] = json::array({level});
    return {{"scenes/OneLevel.json", scene.dump()}};
}

// The main scene playing only the first level with a crowd of `copies`.
std::map<std::string, std::string> crowdFiles(int copies) {
    json scene = readContent("scenes/Main.json");
    json& levels = gameFields(scene)["levels"];
    std::string first = levels.at(0).get<std::string>();
    levels = json::array({"levels/Stress"});
    return {{"scenes/Stress.json", scene.dump()},
            {"levels/Stress.json", withCrowd(readContent(first + ".json"), copies).dump()}};
}

// Copies that bring the crowd to about STRESS_BALLS, from a count with one.
int copiesForStress() {
    size_t base, once;
    {
        RunningGame game(crowdFiles(0), "scenes/Stress");
        game.startFirstWave();
        base = game.balls();
    }
    {
        RunningGame game(crowdFiles(1), "scenes/Stress");
        game.startFirstWave();
        once = game.balls();
    }
    if (once <= base) throw std::runtime_error("copied enemies brought no balls");
    return static_cast<int>((STRESS_BALLS - static_cast<double>(base)) / static_cast<double>(once - base) + 0.5);
}

void frames(benchmark::State& state, RunningGame& game) {
    game.startFirstWave();
    state.counters["balls"] = static_cast<double>(game.balls());
    for (auto _ : state) game.step();
    state.counters["game_over"] = popshot::Game::instance && popshot::Game::instance->getIsGameOver() ? 1 : 0;
}

void BM_FrameFirstLevel(benchmark::State& state) {
    RunningGame game;
    frames(state, game);
}

void BM_FrameStressLevel(benchmark::State& state) {
    RunningGame game(crowdFiles(copiesForStress()), "scenes/Stress");
    frames(state, game);
}

// Game::startLevel on the level reached: the old copy goes, the template is
// copied and coloured, the start panel comes up.
void BM_LevelStart(benchmark::State& state) {
    RunningGame game;
    game.step();
    for (auto _ : state) {
        popshot::Game::instance->startLevel();
        state.PauseTiming();
        game.step();
        state.ResumeTiming();
    }
}

// The frame after a level start, when the new level's objects wake.
void BM_FirstFrameAfterLevelStart(benchmark::State& state) {
    RunningGame game;
    game.step();
    for (auto _ : state) {
        state.PauseTiming();
        popshot::Game::instance->startLevel();
        state.ResumeTiming();
        game.step();
    }
}

// Game::startLevel and the frame after it, the old copy of the same template
// going; the game reached the level's first wave before the first change.
void levelChange(benchmark::State& state, RunningGame& game) {
    game.startFirstWave();
    state.counters["balls"] = static_cast<double>(game.balls());
    for (auto _ : state) {
        popshot::Game::instance->startLevel();
        game.step();
    }
}

void registerLevelChanges() {
    json scene = readContent("scenes/Main.json");
    for (const json& entry : gameFields(scene)["levels"]) {
        std::string level = entry.get<std::string>();
        std::string name = "BM_LevelChange/" + fs::path(level).filename().string();
        benchmark::RegisterBenchmark(name.c_str(),
                                     [level](benchmark::State& state) {
                                         RunningGame game(oneLevelFiles(level), "scenes/OneLevel");
                                         levelChange(state, game);
                                     })
            ->Iterations(20)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_LevelChange/Stress",
                                 [](benchmark::State& state) {
                                     RunningGame game(crowdFiles(copiesForStress()), "scenes/Stress");
                                     levelChange(state, game);
                                 })
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
}

[[maybe_unused]] const bool levelChangesRegistered = (registerLevelChanges(), true);

// Ten seconds of the wave, the same frames in every run.
BENCHMARK(BM_FrameFirstLevel)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameStressLevel)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelStart)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameAfterLevelStart)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
