/*
 * Expands a 64-bit seed into four 32-bit words of state and derives integers, floats and sphere
 * points from the outputs of next. Unseeded generators ask nextSeed, which mixes the clock until
 * seedAll switches it to a fixed sequence.
 */
#include "engine/core/random.h"
#include <chrono>

namespace engine {

namespace {
bool seeded = false;
uint64_t sequence = 0;

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t nextSeed() {
    if (seeded) return splitmix(sequence);
    uint64_t t = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    static uint64_t salt = 0;
    // The salt differs at each call, so generators made within one clock tick still get different
    // seeds.
    t ^= ++salt * 0x9E3779B97F4A7C15ull;
    return splitmix(t);
}

uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

Random::Random() { seed(nextSeed()); }
Random::Random(uint64_t s) { seed(s); }

void Random::seed(uint64_t s) {
    uint64_t x = s;
    uint64_t a = splitmix(x), b = splitmix(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would make next return 0 forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::next() {
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Taken in 64 bits, as hi - lo may not fit an int. For range(10, 20), a draw of 2^31 gives
    // (2^31 * 10) >> 32 = 5, so 15.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Multiply-shift: unbiased enough for game choices and fully deterministic.
    uint64_t r = (static_cast<uint64_t>(next()) * span) >> 32;
    return static_cast<int>(lo + static_cast<int64_t>(r));
}

// Keeps 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216.
float Random::value() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrLength() <= 1.0f) return p;
    }
}

Random& Random::shared() {
    static Random r;
    return r;
}

void Random::seedAll(uint64_t s) {
    // Built before seeded is set; otherwise a first use here would take an extra seed from the
    // sequence.
    Random& sharedSource = shared();
    seeded = true;
    sequence = s;
    sharedSource = Random(splitmix(sequence));
}

void Random::unseed() { seeded = false; }

}  // namespace engine
