// Pseudo-random generators (xoshiro128**). A generator made without a seed
// is clock-seeded, unless `seedAll` has been called: then every new generator
// takes the next seed of one deterministic sequence, so a run is repeatable.
#pragma once
#include <cstdint>
#include "engine/math/vec.h"

namespace engine {

class Random {
public:
    Random();
    explicit Random(uint64_t seed);

    uint32_t next();
    // Uniform integer in [lo, hi); lo if empty.
    int range(int lo, int hi);
    // Uniform integer in [0, n); 0 when n <= 0.
    int below(int n) { return range(0, n); }
    // Uniform float in [0, 1).
    float value();
    // Uniform float in [lo, hi].
    float range(float lo, float hi);
    // Uniform point inside the unit sphere.
    Vec3 insideUnitSphere();

    // The engine's shared source.
    static Random& shared();
    static void seedAll(uint64_t seed);
    static void unseed();

private:
    void seed(uint64_t s);
    uint32_t s_[4];
};

}  // namespace engine
