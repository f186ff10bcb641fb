// The engine core's own costs: a frame of the loop with many behaviours that
// do nothing (aim: under 0.2 ms for 10,000), and copying then destroying a
// 1,000-object template (aim: under 2 ms).
#include <benchmark/benchmark.h>
#include <vector>
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

class IdleBehaviour : public Behaviour {
    ENGINE_COMPONENT(IdleBehaviour)
public:
    void update() override {}
};

// A typical small game component: a few plain fields and a reference.
class Part : public Behaviour {
    ENGINE_COMPONENT(Part)
public:
    int points = 10;
    float speed = 1.5f;
    Vec3 offset{0, 1, 0};
    Ref<Part> link;
    template <class V>
    void fields(V& v) {
        v("points", points);
        v("speed", speed);
        v("offset", offset);
        v("link", link);
    }
};

void BM_FrameWithIdleBehaviours(benchmark::State& state) {
    Time::reset();
    Scene scene;
    for (int i = 0; i < state.range(0); ++i) scene.createGameObject("idle").addComponent<IdleBehaviour>();
    scene.step(1.0f / 60);  // runs every onStart
    for (auto _ : state) scene.step(1.0f / 60);
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A template tree of `count` objects, four children per object, each Part
// linking to its parent's.
GameObject& makeTemplate(Scene& scene, int count) {
    std::vector<GameObject*> made;
    made.reserve(static_cast<size_t>(count));
    GameObject& root = scene.createGameObject("template", &scene.templateRoot());
    root.addComponent<Part>();
    made.push_back(&root);
    for (int i = 1; i < count; ++i) {
        GameObject& parent = *made[static_cast<size_t>(i - 1) / 4];
        GameObject& go = scene.createGameObject("part", &parent.transform());
        go.transform().setLocalPosition({static_cast<float>(i % 4), 0, 1});
        go.addComponent<Part>().link = parent.getComponent<Part>();
        made.push_back(&go);
    }
    return root;
}

void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
    Time::reset();
    Scene scene;
    GameObject& original = makeTemplate(scene, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        GameObject& copy = scene.instantiate(original);
        benchmark::DoNotOptimize(&copy);
        copy.destroy();
        scene.flushDestroyed();
    }
}
BENCHMARK(BM_InstantiateAndDestroyTemplate)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
