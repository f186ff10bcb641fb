// Physics step and ray cast in a level-sized crowd: 4,000 resting ball
// triggers in figures of 50 (half kinematic, half static) and 20 projectiles
// flying through them. Each runs twice: `/crowd_apart:0` with every pair of
// colliders free to meet, `/crowd_apart:1` with the balls on a layer the
// pairing table keeps apart from itself, as the game keeps its crowd.
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

namespace {

constexpr float BallRadius = 0.25f;
constexpr float BallSpacing = 0.95f * 2 * BallRadius;  // neighbours overlap a little
constexpr int FigureColumns = 8, FigureRows = 10;
constexpr float ProjectileSpeed = 20, LevelEnd = 90;
constexpr int CrowdLayer = 1;

struct Level {
    PhysicsWorld world;  // outlives the scene that lists it as a system
    Scene scene;
    std::vector<Transform*> figures;
    std::vector<Rigidbody*> projectiles;
    int triggerEnters = 0;
    bool crowdApart;

    explicit Level(bool crowdApart) : crowdApart(crowdApart) {
        Time::reset();
        scene.addSystem(world);
        if (crowdApart) world.setLayersCollide(CrowdLayer, CrowdLayer, false);
        for (int column = 0; column < FigureColumns; ++column)
            for (int row = 0; row < FigureRows; ++row) addFigure(column, row);
        for (int i = 0; i < 20; ++i) addProjectile(i);
        // Let the crowd settle into its resting state.
        for (int i = 0; i < 50; ++i) step();
    }

    Vec3 figurePosition(int column, int row) const { return {-14.0f + column * 4.0f, 0, 10.0f + row * 7.0f}; }

    void addFigure(int column, int row) {
        auto& figure = scene.createGameObject("figure");
        figure.transform().setPosition(figurePosition(column, row));
        figures.push_back(&figure.transform());
        bool kinematic = (column + row) % 2 == 0;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                for (int z = 0; z < 2; ++z) {
                    auto& ball = scene.createGameObject("ball", &figure.transform());
                    ball.transform().setLocalPosition(Vec3{x - 2.0f, y + 0.5f, z * 1.0f} * BallSpacing);
                    if (kinematic) ball.addComponent<Rigidbody>().isKinematic = true;
                    auto& sphere = ball.addComponent<SphereCollider>();
                    sphere.radius = BallRadius;
                    sphere.isTrigger = true;
                    if (crowdApart) sphere.layer = CrowdLayer;
                }
    }

    Vec3 projectileStart(int i) const {
        return {-14.0f + (i % 8) * 4.0f + 0.3f * (i % 3), 0.4f + 0.2f * (i % 5), -2.0f * (i % 4)};
    }

    void addProjectile(int i) {
        auto& shot = scene.createGameObject("projectile");
        shot.transform().setPosition(projectileStart(i));
        shot.addComponent<SphereCollider>().radius = 0.2f;
        auto& body = shot.addComponent<Rigidbody>();
        body.useGravity = false;
        body.setVelocity({0, 0, ProjectileSpeed});
        projectiles.push_back(&body);
    }

    void step() {
        for (size_t i = 0; i < projectiles.size(); ++i) {
            Rigidbody& body = *projectiles[i];
            if (body.transform().position().z > LevelEnd) {
                body.movePosition(projectileStart(static_cast<int>(i)));
                body.setVelocity({0, 0, ProjectileSpeed});
            }
        }
        world.physicsStep(Time::fixedDeltaTime());
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    auto level = std::make_unique<Level>(state.range(0) != 0);
    for (auto _ : state) level->step();
}
BENCHMARK(BM_PhysicsStep)->ArgName("crowd_apart")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same crowd while every kinematic figure walks forwards.
void BM_PhysicsStepWalkingFigures(benchmark::State& state) {
    auto level = std::make_unique<Level>(state.range(0) != 0);
    for (auto _ : state) {
        for (size_t i = 0; i < level->figures.size(); i += 2) level->figures[i]->translate({0, 0, -0.02f});
        level->step();
    }
}
BENCHMARK(BM_PhysicsStepWalkingFigures)->ArgName("crowd_apart")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Popping a figure: its 50 balls leave the world, and come back so the
// crowd stays the same for the next round (both halves are timed).
void BM_PopAndRestoreFigure(benchmark::State& state) {
    auto level = std::make_unique<Level>(state.range(0) != 0);
    auto balls = level->figures[0]->gameObject().getComponentsInChildren<SphereCollider>();
    for (auto _ : state) {
        for (SphereCollider* ball : balls) ball->setEnabled(false);
        for (SphereCollider* ball : balls) ball->setEnabled(true);
        level->step();
    }
}
BENCHMARK(BM_PopAndRestoreFigure)->ArgName("crowd_apart")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RaycastAllThroughCrowd(benchmark::State& state) {
    auto level = std::make_unique<Level>(state.range(0) != 0);
    Vec3 origin = level->figurePosition(3, 0) + Vec3{0, 1.2f, -5};
    Ray ray{origin, {0, 0, 1}};
    size_t hits = 0;
    for (auto _ : state) {
        auto result = Physics::raycastAll(ray, 100);
        hits = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_RaycastAllThroughCrowd)->ArgName("crowd_apart")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
