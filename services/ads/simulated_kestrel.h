// Kestrel without a network: every ad is a test ad that loads after
// options.loadTime, fails with no fill at options.failureRate and, shown,
// covers the game until closed. Events come from pump(), run by the scene
// before each frame. The scene must outlive the SDK; interstitials may
// outlive both and then do nothing.
#pragma once
#include <memory>
#include "engine/core/scene.h"
#include "services/ads/kestrel_sdk.h"
#include "services/ads/simulated_network.h"

namespace services::kestrel {

class SimulatedKestrel final : public KestrelSdk {
public:
    explicit SimulatedKestrel(engine::Scene& scene, const SimulatedAdOptions& options = {});

    void initialize(std::function<void(const InitStatus&)> onComplete) override;
    void runOnGameThreadNextFrame(std::function<void()> step) override;
    std::unique_ptr<KestrelInterstitial> createInterstitial(const std::string& adUnitId) override;

    void pump() { network_->pump(); }
    SimulatedNetwork& network() { return *network_; }

    static constexpr const char* AD_TITLE = "Kestrel test ad";

private:
    std::shared_ptr<SimulatedNetwork> network_;
    SimulatedNetwork::Owner owner_;
};

}  // namespace services::kestrel
