/*
 * Keeps a queue of timed events and at most one overlay for a simulated network. Callers queue
 * work with after() under an owner id, the scene drives pump(), and cancel() withdraws an owner's
 * work. Closing, by button or by timer, ends in close(), which tells the owner of the ad.
 */
#include "services/ads/simulated_network.h"
#include <algorithm>
#include <utility>
#include "engine/core/time.h"

namespace services {

namespace {

engine::Random makeRandom(const SimulatedAdOptions& options) {
    return options.seed ? engine::Random(*options.seed) : engine::Random();
}

}  // namespace

SimulatedNetwork::SimulatedNetwork(engine::Scene& scene, const SimulatedAdOptions& options, std::string adTitle)
    : scene_(scene), options_(options), adTitle_(std::move(adTitle)), random_(makeRandom(options)) {
    scene_.addSystem(*this);
}

SimulatedNetwork::~SimulatedNetwork() { scene_.removeSystem(*this); }

void SimulatedNetwork::after(float seconds, Owner owner, std::function<void()> event) {
    if (!event) return;
    // Negative delays count as 0. The rising order number separates events due at the same moment.
    events_.push_back({engine::Time::unscaledTime() + std::max(seconds, 0.0f), nextOrder_++, owner, std::move(event)});
}

void SimulatedNetwork::cancel(Owner owner) {
    std::erase_if(events_, [owner](const Event& e) { return e.owner == owner; });
    if (overlay_ && overlayOwner_ == owner) onClosed_ = nullptr;  // the ad stays up until closed, but tells no one
}

// The comparison is strict: at a rate of 0.1, a draw of 0.07 fails and one of 0.1 loads.
bool SimulatedNetwork::rollLoadFailure() { return random_.value() < options_.failureRate; }

// Expects no ad to be up; both simulated SDKs check showing() first.
void SimulatedNetwork::show(Owner owner, std::function<void()> onClosed) {
    overlay_ = std::make_unique<InterstitialOverlay>(scene_, adTitle_, [this] { close(); });
    overlayOwner_ = owner;
    onClosed_ = std::move(onClosed);
    if (options_.autoCloseAfter) {
        // The timer has its own owner id, so cancelling the ad's owner still lets the ad close by
        // itself.
        autoClose_ = newOwner();
        after(*options_.autoCloseAfter, autoClose_, [this] { close(); });
    }
}

void SimulatedNetwork::close() {
    if (!overlay_) return;
    overlay_.reset();
    cancel(autoClose_);
    // Runs last, with the overlay gone and the callback taken out of its member, so it can show
    // another ad without losing that ad's callback.
    if (auto onClosed = std::exchange(onClosed_, nullptr)) onClosed();
}

void SimulatedNetwork::pump() {
    // One event at a time, so one that cancels others takes effect at once;
    // events queued meanwhile wait for a later pump.
    double now = engine::Time::unscaledTime();
    // If nextOrder_ is 7 here, events 0 to 6 may run; one queued meanwhile gets 7 and waits, even
    // with no delay, so the loop ends.
    uint64_t queuedBefore = nextOrder_;
    for (;;) {
        auto next = events_.end();
        for (auto it = events_.begin(); it != events_.end(); ++it) {
            if (it->due > now || it->order >= queuedBefore) continue;
            if (next == events_.end() || it->due < next->due || (it->due == next->due && it->order < next->order))
                next = it;
        }
        if (next == events_.end()) return;
        // Moved out and erased before running, since the event may add or cancel others and
        // invalidate the iterator.
        auto run = std::move(next->run);
        events_.erase(next);
        run();
    }
}

}  // namespace services
