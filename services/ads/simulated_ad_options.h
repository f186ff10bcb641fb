// How a simulated ad network behaves. Times are seconds of real time, so
// they run on while the game is paused behind an ad.
#pragma once
#include <cstdint>
#include <optional>

namespace services {

struct SimulatedAdOptions {
    float initDelay = 0.2f;
    float loadTime = 1.5f;
    float failureRate = 0.1f;  // share of loads that fail with no fill
    // Without a seed the failures follow engine::Random's default seeding.
    std::optional<uint64_t> seed;
    // Closes a shown ad on its own after this long; for runs without a
    // window, where nobody can press the close button.
    std::optional<float> autoCloseAfter;

    static constexpr float HEADLESS_AUTO_CLOSE = 2.0f;
    static SimulatedAdOptions headless() {
        SimulatedAdOptions options;
        options.autoCloseAfter = HEADLESS_AUTO_CLOSE;
        return options;
    }
};

}  // namespace services
