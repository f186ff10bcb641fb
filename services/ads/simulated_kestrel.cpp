/*
 * Plays the Kestrel network: the SDK object owns a SimulatedNetwork, and each interstitial holds a
 * weak pointer to it plus an owner id of its own. An interstitial moves from Empty through Loading
 * to Loaded, and back to Empty when it is shown or its load fails. Its events are queued on the
 * network under its id, so destroying it can withdraw exactly those. Loading does not depend on
 * initialize having been called.
 */
#include "services/ads/simulated_kestrel.h"
#include "engine/core/log.h"

namespace services::kestrel {

namespace {

class SimulatedInterstitial final : public KestrelInterstitial {
public:
    SimulatedInterstitial(std::weak_ptr<SimulatedNetwork> network, std::string adUnitId)
        : network_(std::move(network)), adUnitId_(std::move(adUnitId)) {
        if (auto net = network_.lock()) owner_ = net->newOwner();
    }
    ~SimulatedInterstitial() override {
        // Queued events hold a raw this pointer, so they must go before the object does. If the
        // network is already gone, its queue went with it.
        if (auto net = network_.lock()) net->cancel(owner_);
    }

    // Keywords only steer which ad a real network picks; every simulated ad
    // is the same.
    void load(const AdRequest&) override {
        auto net = network_.lock();
        // A load during a load is dropped without an event of its own; the one under way answers
        // for both.
        if (!net || state_ == State::Loading) return;
        if (adUnitId_.empty()) {
            net->after(0, owner_, [this] { fail({ErrorCode::InvalidRequest, "no ad unit id"}); });
            return;
        }
        if (state_ == State::Loaded) {
            // An ad already loaded is announced again without a new wait or a new draw. The
            // handler is read when the event fires, so one assigned after load() still counts.
            net->after(0, owner_, [this] { notify(onAdLoaded); });
            return;
        }
        state_ = State::Loading;
        bool fails = net->rollLoadFailure();
        net->after(net->options().loadTime, owner_, [this, fails] {
            if (fails) {
                fail({ErrorCode::NoFill, "no fill (simulated)"});
                return;
            }
            // Set before the event, so the handler may call show() at once.
            state_ = State::Loaded;
            notify(onAdLoaded);
        });
    }

    bool isLoaded() const override { return state_ == State::Loaded; }

    void show() override {
        auto net = network_.lock();
        if (!net) return;
        // A refused show is only logged and fires no event. If another ad was in the way, the
        // state stays Loaded and show() can be tried again later.
        if (state_ != State::Loaded || net->showing()) {
            engine::Log::warning("Kestrel: show of " + adUnitId_ +
                                 " ignored: " + (net->showing() ? "an ad is already showing" : "no ad loaded"));
            return;
        }
        state_ = State::Empty;
        net->show(owner_, [this] { notify(onAdClosed); });
        net->after(0, owner_, [this] { notify(onAdOpening); });
    }

private:
    enum class State { Empty, Loading, Loaded };

    void fail(const AdError& error) {
        state_ = State::Empty;
        engine::Log::info("Kestrel: load of " + adUnitId_ + " failed: " + toString(error.code));
        if (onAdFailedToLoad) onAdFailedToLoad(error);
    }
    static void notify(const std::function<void()>& event) {
        if (event) event();
    }

    std::weak_ptr<SimulatedNetwork> network_;
    std::string adUnitId_;
    SimulatedNetwork::Owner owner_ = 0;
    State state_ = State::Empty;
};

}  // namespace

SimulatedKestrel::SimulatedKestrel(engine::Scene& scene, const SimulatedAdOptions& options)
    : network_(std::make_shared<SimulatedNetwork>(scene, options, AD_TITLE)), owner_(network_->newOwner()) {}

void SimulatedKestrel::initialize(std::function<void(const InitStatus&)> onComplete) {
    // Each call gets its own timer and its own answer, and the status is ready every time.
    network_->after(network_->options().initDelay, owner_, [onComplete = std::move(onComplete)] {
        engine::Log::info("Kestrel: simulated network ready");
        if (onComplete) onComplete({true, "simulated network"});
    });
}

void SimulatedKestrel::runOnGameThreadNextFrame(std::function<void()> step) {
    network_->after(0, owner_, std::move(step));
}

std::unique_ptr<KestrelInterstitial> SimulatedKestrel::createInterstitial(const std::string& adUnitId) {
    // The shared pointer turns into a weak one here, so an interstitial does not keep the network
    // alive.
    return std::make_unique<SimulatedInterstitial>(network_, adUnitId);
}

}  // namespace services::kestrel
