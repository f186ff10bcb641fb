/*
 * Plays the Heron network on top of SimulatedNetwork, which supplies the delays, the dice and the
 * overlay. A game goes through initialize, load and show in that order; a call made too early is
 * answered with NotInitialized or NotReady. Results are queued as events, even immediate refusals,
 * so no listener runs inside the call that caused its answer. Listeners are held as handles and
 * looked up when the event fires, so one that has gone is skipped.
 */
#include "services/ads/simulated_heron.h"
#include <utility>
#include "engine/core/log.h"

namespace services::heron {

SimulatedHeron::SimulatedHeron(engine::Scene& scene, const SimulatedAdOptions& options)
    : network_(scene, options, AD_TITLE), owner_(network_.newOwner()) {}

void SimulatedHeron::initialize(const std::string& gameId, bool testMode, InitializationListener* listener) {
    ListenerHandle<InitializationListener> handle(listener);
    if (gameId.empty()) {
        network_.after(0, owner_, [handle] {
            if (auto* l = handle.get()) l->onInitializationFailed(InitError::InvalidArgument, "no game id");
        });
        return;
    }
    if (state_ == State::Ready) {
        network_.after(0, owner_, [handle] {
            if (auto* l = handle.get()) l->onInitializationComplete();
        });
        return;
    }
    waitingForInit_.push_back(handle);
    // Callers arriving during initialisation share the timer already running and are answered
    // together with the first.
    if (state_ == State::Initializing) return;
    state_ = State::Initializing;
    engine::Log::info("Heron: initialising game " + gameId + (testMode ? " in test mode" : ""));
    network_.after(network_.options().initDelay, owner_, [this] { finishInitialization(); });
}

void SimulatedHeron::finishInitialization() {
    // Ready is set before the listeners run, so one that calls load straight from its callback is
    // accepted.
    state_ = State::Ready;
    engine::Log::info("Heron: simulated network ready");
    for (auto& handle : std::exchange(waitingForInit_, {}))
        if (auto* l = handle.get()) l->onInitializationComplete();
}

void SimulatedHeron::load(const std::string& placementId, LoadListener* listener) {
    ListenerHandle<LoadListener> handle(listener);
    // Captures copies, because it runs from a later pump when the caller's arguments may be gone.
    auto fail = [placementId, handle](LoadError error, const std::string& message) {
        engine::Log::info("Heron: load of " + placementId + " failed: " + toString(error));
        if (auto* l = handle.get()) l->onAdFailedToLoad(placementId, error, message);
    };
    if (state_ != State::Ready) {
        network_.after(0, owner_, [fail] { fail(LoadError::NotInitialized, "initialise first"); });
        return;
    }
    if (placementId.empty()) {
        network_.after(0, owner_, [fail] { fail(LoadError::InvalidArgument, "no placement id"); });
        return;
    }
    // The outcome is drawn now, not when the load falls due, so with a fixed seed it follows the
    // order of the load calls. With the default loadTime, a load at 10.0 is answered by the first
    // pump at or after 11.5.
    bool fails = network_.rollLoadFailure();
    network_.after(network_.options().loadTime, owner_, [this, placementId, handle, fail, fails] {
        if (fails) {
            fail(LoadError::NoFill, "no fill (simulated)");
            return;
        }
        // A set holds one ad per placement: two loads finished before a show still allow only one
        // show. Inserting first lets the listener show the ad from its callback.
        loaded_.insert(placementId);
        if (auto* l = handle.get()) l->onAdLoaded(placementId);
    });
}

void SimulatedHeron::failShow(const std::string& placementId, const ListenerHandle<ShowListener>& listener,
                              ShowError error, std::string message) {
    network_.after(0, owner_, [placementId, listener, error, message = std::move(message)] {
        if (auto* l = listener.get()) l->onShowFailure(placementId, error, message);
    });
}

void SimulatedHeron::show(const std::string& placementId, ShowListener* listener) {
    ListenerHandle<ShowListener> handle(listener);
    if (state_ != State::Ready) return failShow(placementId, handle, ShowError::NotInitialized, "initialise first");
    // Checked before the erase below, so a show refused because another ad is up keeps its loaded
    // ad.
    if (network_.showing()) return failShow(placementId, handle, ShowError::AlreadyShowing, "an ad is showing");
    // The erase is both test and use: it returns 0 when nothing was loaded, and otherwise consumes
    // the ad.
    if (loaded_.erase(placementId) == 0)
        return failShow(placementId, handle, ShowError::NotReady, "no ad loaded for this placement");
    network_.show(owner_, [placementId, handle] {
        if (auto* l = handle.get()) l->onShowComplete(placementId, CompletionState::Completed);
    });
    network_.after(0, owner_, [placementId, handle] {
        if (auto* l = handle.get()) l->onShowStart(placementId);
    });
}

}  // namespace services::heron
