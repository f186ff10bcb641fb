// Drives either simulated network the same way and writes the events it
// hears as short words ("loaded", "failed NoFill", "opened", "closed"), so
// one table of cases covers both.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/core/scene.h"
#include "platform/ads/simulated_heron.h"
#include "platform/ads/simulated_kestrel.h"

namespace ads_test {

// Common face over the two SDKs, so a test can call initialize, load, show and pump without
// knowing which one answers. Callbacks append to events in the order they arrive, and the harness
// never clears the list, so a test that wants a fresh start clears it itself.
class AdHarness {
public:
    // Virtual because makeHarness hands out harnesses as unique_ptr<AdHarness>, so they are
    // deleted through the base.
    virtual ~AdHarness() = default;
    virtual void initialize() = 0;
    virtual void load() = 0;
    virtual void show() = 0;
    virtual platform::SimulatedNetwork& network() = 0;
    virtual void pump() = 0;
    virtual const char* title() const = 0;
    std::vector<std::string> events;
};

// One interstitial is created up front and serves every load and show of the test. Its callbacks
// are set in the constructor, before any load can answer.
class KestrelHarness final : public AdHarness {
public:
    KestrelHarness(engine::Scene& scene, const platform::SimulatedAdOptions& options)
        : sdk(scene, options), ad(sdk.createInterstitial("unit-1")) {
        // The callbacks hold this harness by raw pointer, which is enough because ad is a member
        // and goes with it.
        ad->onAdLoaded = [this] { events.push_back("loaded"); };
        ad->onAdFailedToLoad = [this](const platform::kestrel::AdError& e) {
            events.push_back(std::string("failed ") + platform::kestrel::toString(e.code));
        };
        ad->onAdOpening = [this] { events.push_back("opened"); };
        ad->onAdClosed = [this] { events.push_back("closed"); };
    }
    void initialize() override {
        sdk.initialize(
            [this](const platform::kestrel::InitStatus& s) { events.push_back(s.ready ? "ready" : "not ready"); });
    }
    void load() override { ad->load(platform::kestrel::AdRequest::Builder().addKeyword("arcade").build()); }
    void show() override { ad->show(); }
    platform::SimulatedNetwork& network() override { return sdk.network(); }
    void pump() override { sdk.pump(); }
    const char* title() const override { return platform::kestrel::SimulatedKestrel::kAdTitle; }

    // Declared before ad, because members are built in declaration order and ad is made by a call
    // on sdk. On destruction ad goes first.
    platform::kestrel::SimulatedKestrel sdk;
    std::unique_ptr<platform::kestrel::KestrelInterstitial> ad;
};

// Heron reports to listener objects and names the placement in each answer, so the harness is its
// own listener and passes itself to every call.
class HeronHarness final : public AdHarness,
                           public platform::heron::InitializationListener,
                           public platform::heron::LoadListener,
                           public platform::heron::ShowListener {
public:
    HeronHarness(engine::Scene& scene, const platform::SimulatedAdOptions& options) : sdk(scene, options) {}
    void initialize() override { sdk.initialize("game-1", true, this); }
    void load() override { sdk.load(kPlacement, this); }
    void show() override { sdk.show(kPlacement, this); }
    platform::SimulatedNetwork& network() override { return sdk.network(); }
    void pump() override { sdk.pump(); }
    const char* title() const override { return platform::heron::SimulatedHeron::kAdTitle; }

    void onInitializationComplete() override { events.push_back("ready"); }
    void onInitializationFailed(platform::heron::InitError e, const std::string&) override {
        events.push_back(std::string("init failed ") + platform::heron::toString(e));
    }
    void onAdLoaded(const std::string& p) override { events.push_back(check(p, "loaded")); }
    // The free-text message is dropped, so expected lists compare the error code alone.
    void onAdFailedToLoad(const std::string& p, platform::heron::LoadError e, const std::string&) override {
        events.push_back(check(p, std::string("failed ") + platform::heron::toString(e)));
    }
    void onShowFailure(const std::string& p, platform::heron::ShowError e, const std::string&) override {
        events.push_back(check(p, std::string("show failed ") + platform::heron::toString(e)));
    }
    void onShowStart(const std::string& p) override { events.push_back(check(p, "opened")); }
    void onShowClick(const std::string& p) override { events.push_back(check(p, "clicked")); }
    void onShowComplete(const std::string& p, platform::heron::CompletionState s) override {
        // Completed is written as "closed", the word Kestrel's onAdClosed gives, so one expected
        // list fits both networks.
        events.push_back(check(p, s == platform::heron::CompletionState::Completed ? "closed" : "skipped"));
    }

    static constexpr const char* kPlacement = "level-end";
    platform::heron::SimulatedHeron sdk;

private:
    // Leaves the word alone for the harness's own placement and otherwise appends the one
    // received: "loaded" for "other" becomes "loaded for other", so an answer for the wrong
    // placement breaks the comparison.
    static std::string check(const std::string& placement, std::string event) {
        return placement == kPlacement ? event : event + " for " + placement;
    }
};

enum class Network { Kestrel, Heron };

// Set the options before calling this, since they go straight to the harness's constructor.
inline std::unique_ptr<AdHarness> makeHarness(Network n, engine::Scene& scene, const platform::SimulatedAdOptions& o) {
    if (n == Network::Kestrel) return std::make_unique<KestrelHarness>(scene, o);
    return std::make_unique<HeronHarness>(scene, o);
}

}  // namespace ads_test
