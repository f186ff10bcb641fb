// Heron without a network: initialisation succeeds after options.initDelay,
// placements load after options.loadTime and fail with no fill at
// options.failureRate, and a shown ad covers the game until closed. Results
// come from pump(), run by the scene before each frame. The scene must
// outlive the SDK.
#pragma once
#include <set>
#include <string>
#include <vector>
#include "engine/core/scene.h"
#include "services/ads/heron_sdk.h"
#include "services/ads/simulated_network.h"

namespace services::heron {

class SimulatedHeron final : public HeronSdk {
public:
    explicit SimulatedHeron(engine::Scene& scene, const SimulatedAdOptions& options = {});

    void initialize(const std::string& gameId, bool testMode, InitializationListener* listener) override;
    void load(const std::string& placementId, LoadListener* listener) override;
    void show(const std::string& placementId, ShowListener* listener) override;

    void pump() { network_.pump(); }
    SimulatedNetwork& network() { return network_; }

    static constexpr const char* AD_TITLE = "Heron test ad";

private:
    enum class State { Idle, Initializing, Ready };

    void finishInitialization();
    void failShow(const std::string& placementId, const ListenerHandle<ShowListener>& listener, ShowError error,
                  std::string message);

    SimulatedNetwork network_;
    SimulatedNetwork::Owner owner_;
    State state_ = State::Idle;
    std::vector<ListenerHandle<InitializationListener>> waitingForInit_;
    std::set<std::string> loaded_;
};

}  // namespace services::heron
