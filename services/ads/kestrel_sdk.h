// The Kestrel interstitial network as the ad manager sees it: initialise
// once, create an interstitial per ad unit, load it with a request, show it
// when loaded. Events arrive on the game thread through the std::function
// members; the SDK never calls back from inside the call that caused them.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace services::kestrel {

struct InitStatus {
    bool ready = false;
    std::string description;
};

enum class ErrorCode { InternalError, InvalidRequest, NetworkError, NoFill };

const char* toString(ErrorCode code);

struct AdError {
    ErrorCode code = ErrorCode::InternalError;
    std::string message;
};

// What the game tells the network about the ad it wants.
class AdRequest {
public:
    class Builder {
    public:
        Builder& addKeyword(std::string keyword);
        AdRequest build() const { return AdRequest(keywords_); }

    private:
        std::vector<std::string> keywords_;
    };

    const std::vector<std::string>& keywords() const { return keywords_; }

private:
    explicit AdRequest(std::vector<std::string> keywords) : keywords_(std::move(keywords)) {}
    std::vector<std::string> keywords_;
};

// One full-screen ad slot. Destroying it drops its pending events.
class KestrelInterstitial {
public:
    virtual ~KestrelInterstitial() = default;

    std::function<void()> onAdLoaded;
    std::function<void(const AdError&)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;

    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows the loaded ad; an ad is shown once, then needs a new load.
    virtual void show() = 0;
};

class KestrelSdk {
public:
    virtual ~KestrelSdk() = default;
    virtual void initialize(std::function<void(const InitStatus&)> onComplete) = 0;
    // Runs `step` on the game thread at its next frame.
    virtual void runOnGameThreadNextFrame(std::function<void()> step) = 0;
    virtual std::unique_ptr<KestrelInterstitial> createInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace services::kestrel
