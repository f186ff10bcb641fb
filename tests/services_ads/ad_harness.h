// Drives either simulated network the same way and writes the events it
// hears as short words ("loaded", "failed NoFill", "opened", "closed"), so
// one table of cases covers both.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/core/scene.h"
#include "services/ads/simulated_heron.h"
#include "services/ads/simulated_kestrel.h"

namespace ads_test {

// Common face of the two networks, so a parameterised test can run unchanged on either. It is
// owned and deleted through a base pointer from makeHarness(), which is why the destructor is
// virtual.
class AdHarness {
public:
    virtual ~AdHarness() = default;
    virtual void initialize() = 0;
    virtual void load() = 0;
    virtual void show() = 0;
    virtual services::SimulatedNetwork& network() = 0;
    virtual void pump() = 0;
    virtual const char* title() const = 0;
    // Words in the order the callbacks ran. The harness only appends, so a test that wants to see
    // later events alone clears the list itself.
    std::vector<std::string> events;
};

// Kestrel reports through callbacks stored on the ad, so they are hooked up once, in the
// constructor. They capture this, so the harness has to stay at one address while the ad can still
// fire.
class KestrelHarness final : public AdHarness {
public:
    KestrelHarness(engine::Scene& scene, const services::SimulatedAdOptions& options)
        : sdk(scene, options), ad(sdk.createInterstitial("unit-1")) {
        ad->onAdLoaded = [this] { events.push_back("loaded"); };
        ad->onAdFailedToLoad = [this](const services::kestrel::AdError& e) {
            events.push_back(std::string("failed ") + services::kestrel::toString(e.code));
        };
        ad->onAdOpening = [this] { events.push_back("opened"); };
        ad->onAdClosed = [this] { events.push_back("closed"); };
    }
    void initialize() override {
        sdk.initialize(
            [this](const services::kestrel::InitStatus& s) { events.push_back(s.ready ? "ready" : "not ready"); });
    }
    void load() override { ad->load(services::kestrel::AdRequest::Builder().addKeyword("arcade").build()); }
    void show() override { ad->show(); }
    services::SimulatedNetwork& network() override { return sdk.network(); }
    void pump() override { sdk.pump(); }
    const char* title() const override { return services::kestrel::SimulatedKestrel::AD_TITLE; }

    // Must be declared before ad: the constructor creates ad from it, and members are destroyed in
    // reverse order, so the ad goes first.
    services::kestrel::SimulatedKestrel sdk;
    std::unique_ptr<services::kestrel::KestrelInterstitial> ad;
};

// Heron takes a listener with each call instead, so the harness implements the three listener
// interfaces and passes itself every time.
class HeronHarness final : public AdHarness,
                           public services::heron::InitializationListener,
                           public services::heron::LoadListener,
                           public services::heron::ShowListener {
public:
    HeronHarness(engine::Scene& scene, const services::SimulatedAdOptions& options) : sdk(scene, options) {}
    void initialize() override { sdk.initialize("game-1", true, this); }
    void load() override { sdk.load(PLACEMENT, this); }
    void show() override { sdk.show(PLACEMENT, this); }
    services::SimulatedNetwork& network() override { return sdk.network(); }
    void pump() override { sdk.pump(); }
    const char* title() const override { return services::heron::SimulatedHeron::AD_TITLE; }

    void onInitializationComplete() override { events.push_back("ready"); }
    void onInitializationFailed(services::heron::InitError e, const std::string&) override {
        events.push_back(std::string("init failed ") + services::heron::toString(e));
    }
    void onAdLoaded(const std::string& p) override { events.push_back(check(p, "loaded")); }
    void onAdFailedToLoad(const std::string& p, services::heron::LoadError e, const std::string&) override {
        events.push_back(check(p, std::string("failed ") + services::heron::toString(e)));
    }
    // The "show failed" prefix keeps a refused show apart from a failed load, which reads "failed"
    // alone.
    void onShowFailure(const std::string& p, services::heron::ShowError e, const std::string&) override {
        events.push_back(check(p, std::string("show failed ") + services::heron::toString(e)));
    }
    void onShowStart(const std::string& p) override { events.push_back(check(p, "opened")); }
    void onShowClick(const std::string& p) override { events.push_back(check(p, "clicked")); }
    // A completed show is written as "closed", the word Kestrel uses, so shared tests can expect
    // the same list from both networks.
    void onShowComplete(const std::string& p, services::heron::CompletionState s) override {
        events.push_back(check(p, s == services::heron::CompletionState::Completed ? "closed" : "skipped"));
    }

    static constexpr const char* PLACEMENT = "level-end";
    services::heron::SimulatedHeron sdk;

private:
    // Adds the placement only when it is not PLACEMENT, so a misdirected event stands out in a
    // comparison. "loaded" for "level-end" stays "loaded"; for "other" it becomes "loaded for
    // other".
    static std::string check(const std::string& placement, std::string event) {
        return placement == PLACEMENT ? event : event + " for " + placement;
    }
};

enum class Network { Kestrel, Heron };

inline std::unique_ptr<AdHarness> makeHarness(Network n, engine::Scene& scene, const services::SimulatedAdOptions& o) {
    if (n == Network::Kestrel) return std::make_unique<KestrelHarness>(scene, o);
    return std::make_unique<HeronHarness>(scene, o);
}

// Options under which every request is answered.
inline services::SimulatedAdOptions reliableAds() {
    services::SimulatedAdOptions o;
    o.failureRate = 0;
    return o;
}

// Plays `seconds` of game time in steps of a tenth.
inline void stepFor(engine::Scene& scene, float seconds) {
    // The margin stops rounding in the running sum from adding a step: 0.3 gives three steps, at t
    // = 0, 0.1 and 0.2. A length between tenths is rounded up, so 0.25 also gives three, and zero
    // gives none.
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f) scene.step(0.1f);
}

}  // namespace ads_test
