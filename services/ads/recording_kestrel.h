// A Kestrel for tests: writes down every call in order and sends nothing on
// its own; the test completes initialisation, runs queued next-frame steps,
// and decides when each interstitial loads, fails, opens and closes.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "services/ads/kestrel_sdk.h"

namespace services::kestrel {

class RecordingKestrel;

class RecordingInterstitial final : public KestrelInterstitial {
public:
    ~RecordingInterstitial() override;

    void load(const AdRequest& request) override;
    bool isLoaded() const override;
    void show() override;

    const std::string& adUnitId() const { return adUnitId_; }
    const std::optional<AdRequest>& lastRequest() const { return lastRequest_; }

    // Test controls: each fires its event at once.
    void completeLoad();
    void failLoad(const AdError& error);
    void open();
    void close();

private:
    friend class RecordingKestrel;
    struct Shared;
    RecordingInterstitial(std::shared_ptr<Shared> shared, std::string adUnitId, size_t index);
    void note(const std::string& call, const std::string& detail = "") const;

    std::shared_ptr<Shared> shared_;
    std::string adUnitId_;
    size_t index_;
    std::optional<AdRequest> lastRequest_;
    bool loaded_ = false;
};

class RecordingKestrel final : public KestrelSdk {
public:
    RecordingKestrel();

    void initialize(std::function<void(const InitStatus&)> onComplete) override;
    void runOnGameThreadNextFrame(std::function<void()> step) override;
    std::unique_ptr<KestrelInterstitial> createInterstitial(const std::string& adUnitId) override;

    // Every call so far, such as "createInterstitial unit-1" or
    // "load unit-1 [arcade,casual]".
    const std::vector<std::string>& calls() const;

    // Answers every initialize call not yet answered.
    void completeInitialization(const InitStatus& status = {true, "recorded"});
    // Runs the steps queued so far; steps they queue wait for the next call.
    void runNextFrame();
    // Interstitials in order of creation; nullptr for one already destroyed.
    RecordingInterstitial* interstitial(size_t index) const;

private:
    std::shared_ptr<RecordingInterstitial::Shared> shared_;
    std::vector<std::function<void(const InitStatus&)>> pendingInit_;
    std::vector<std::function<void()>> pendingSteps_;
};

}  // namespace services::kestrel
