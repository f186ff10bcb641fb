// The machinery both simulated networks share: a queue of events due at
// points of real time, delivered only by pump(), which the scene runs before
// each frame; the roll of the dice for failed loads; the shown overlay.
// Registers itself with the scene, which must outlive it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "services/ads/interstitial_overlay.h"
#include "services/ads/simulated_ad_options.h"

namespace services {

class SimulatedNetwork final : public engine::System {
public:
    // Events are tagged with the object they belong to, so that object can
    // drop them when it goes.
    using Owner = uint64_t;

    SimulatedNetwork(engine::Scene& scene, const SimulatedAdOptions& options, std::string adTitle);
    ~SimulatedNetwork() override;
    SimulatedNetwork(const SimulatedNetwork&) = delete;
    SimulatedNetwork& operator=(const SimulatedNetwork&) = delete;

    const SimulatedAdOptions& options() const { return options_; }
    Owner newOwner() { return nextOwner_++; }

    // Runs `event` at the first pump at least `seconds` of real time from
    // now; 0 means the next pump.
    void after(float seconds, Owner owner, std::function<void()> event);
    void cancel(Owner owner);
    size_t pendingEvents() const { return events_.size(); }
    bool rollLoadFailure();

    bool showing() const { return overlay_ != nullptr; }
    // Puts the overlay up; `onClosed` runs when it comes down through close().
    void show(Owner owner, std::function<void()> onClosed);
    // Takes the shown overlay down (close button, auto-close).
    void close();
    const InterstitialOverlay* overlay() const { return overlay_.get(); }

    // Delivers every event that is due, in the order they fell due.
    void pump();
    void beforeFrame() override { pump(); }

private:
    struct Event {
        double due;
        uint64_t order;
        Owner owner;
        std::function<void()> run;
    };

    engine::Scene& scene_;
    SimulatedAdOptions options_;
    std::string adTitle_;
    engine::Random random_;
    std::vector<Event> events_;
    uint64_t nextOrder_ = 0;
    Owner nextOwner_ = 1;
    std::unique_ptr<InterstitialOverlay> overlay_;
    Owner overlayOwner_ = 0;
    Owner autoClose_ = 0;
    std::function<void()> onClosed_;
};

}  // namespace services
