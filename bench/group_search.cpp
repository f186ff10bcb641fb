// The fast group search against the literal rule on connected clusters of
// touching balls, mostly of the shot's colour.
#include "src/targets/group_search.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include "bench/group_search_reference.h"

namespace {

using popshot::GroupCandidate;

// Touching balls stacked in a block, slightly out of line; one in five has
// another colour.
std::vector<GroupCandidate> cluster(int size) {
    // Seeding with the size gives both benchmarks the same balls at the same size, so their times
    // and member counts can be compared.
    std::mt19937 rng(static_cast<uint32_t>(size));
    std::uniform_real_distribution<float> jitter(-0.05f, 0.05f);
    std::uniform_int_distribution<int> colour(0, 4);
    // Side of the smallest cube that holds them all: 30 balls need side 4, as 3 * 3 * 3 is only
    // 27.
    int side = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(size))));
    std::vector<GroupCandidate> balls;
    for (int i = 0; i < size; ++i) {
        GroupCandidate b;
        b.colour = colour(rng) == 0 ? "Blue" : "Red";
        // x runs fastest, then y, then z: with side 4, ball 29 lands in cell (1, 3, 1).
        engine::Vec3 cell{static_cast<float>(i % side), static_cast<float>(i / side % side),
                          static_cast<float>(i / (side * side))};
        // Neighbours sit 1.05 apart before the jitter, which can bring that to between 0.95 and
        // 1.15 along their shared axis.
        b.position = cell * 1.05f + engine::Vec3{jitter(rng), jitter(rng), jitter(rng)};
        balls.push_back(b);
    }
    // Both searches start from ball 0, so it gets the common colour whatever the draw gave.
    balls[0].colour = "Red";
    return balls;
}

void report(benchmark::State& state, size_t members) { state.counters["members"] = static_cast<double>(members); }

void BM_Fast(benchmark::State& state) {
    auto balls = cluster(static_cast<int>(state.range(0)));
    size_t members = 0;
    for (auto _ : state) {
        auto result = popshot::searchGroup(balls[0], 0, balls, true);
        // Overwritten on each pass; report() gets the last count.
        members = result.members.size();
        benchmark::DoNotOptimize(result);
    }
    report(state, members);
}

void BM_Literal(benchmark::State& state) {
    auto balls = cluster(static_cast<int>(state.range(0)));
    size_t members = 0;
    for (auto _ : state) {
        auto result = popshot::reference::LiteralGroupSearch::run(balls[0], 0, balls, true);
        members = result.members.size();
        benchmark::DoNotOptimize(result);
    }
    report(state, members);
}

}  // namespace

BENCHMARK(BM_Fast)->Arg(30)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Literal)->Arg(30)->Arg(200)->Unit(benchmark::kMicrosecond);
