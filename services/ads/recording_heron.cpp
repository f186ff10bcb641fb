/*
 * Logs each SDK call as a line of text and keeps its listener in a ListenerHandle until the test
 * answers it. Initialisations wait in one list, loads in a first-in, first-out queue per
 * placement, and shows in a single slot per placement. The answering methods take or look up a
 * handle, check that its listener is still there, and call it directly, within the test's own
 * call.
 */
#include "services/ads/recording_heron.h"
#include <utility>

namespace services::heron {

void RecordingHeron::initialize(const std::string& gameId, bool testMode, InitializationListener* listener) {
    calls_.push_back("initialize " + gameId + (testMode ? " test" : " live"));
    pendingInit_.emplace_back(listener);
}

void RecordingHeron::load(const std::string& placementId, LoadListener* listener) {
    calls_.push_back("load " + placementId);
    pendingLoads_[placementId].emplace_back(listener);
}

void RecordingHeron::show(const std::string& placementId, ShowListener* listener) {
    calls_.push_back("show " + placementId);
    // A second show of the same placement replaces the first, whose listener then gets no further
    // events.
    shows_.insert_or_assign(placementId, ListenerHandle<ShowListener>(listener));
}

void RecordingHeron::completeInitialization() {
    // The list is swapped out before the loop, so a listener that calls initialize again adds to a
    // fresh list instead of the one being walked, and waits for the next answer.
    for (auto& handle : std::exchange(pendingInit_, {}))
        if (auto* l = handle.get()) l->onInitializationComplete();
}

void RecordingHeron::failInitialization(InitError error, const std::string& message) {
    for (auto& handle : std::exchange(pendingInit_, {}))
        if (auto* l = handle.get()) l->onInitializationFailed(error, message);
}

std::optional<ListenerHandle<LoadListener>> RecordingHeron::takeLoad(const std::string& placementId) {
    auto it = pendingLoads_.find(placementId);
    // A placement whose loads were all answered keeps an empty queue in the map, so finding the
    // key is not enough.
    if (it == pendingLoads_.end() || it->second.empty()) return std::nullopt;
    auto handle = it->second.front();
    it->second.pop_front();
    return handle;
}

bool RecordingHeron::completeLoad(const std::string& placementId) {
    auto handle = takeLoad(placementId);
    if (!handle) return false;
    // A vanished listener is skipped, yet the load counts as answered and the result is still
    // true.
    if (auto* l = handle->get()) l->onAdLoaded(placementId);
    return true;
}

bool RecordingHeron::failLoad(const std::string& placementId, LoadError error, const std::string& message) {
    auto handle = takeLoad(placementId);
    if (!handle) return false;
    if (auto* l = handle->get()) l->onAdFailedToLoad(placementId, error, message);
    return true;
}

std::optional<ListenerHandle<ShowListener>> RecordingHeron::findShow(const std::string& placementId) const {
    auto it = shows_.find(placementId);
    if (it == shows_.end()) return std::nullopt;
    return it->second;
}

// Starting and clicking leave the show in place, so both can be fired repeatedly until it
// completes or fails.
bool RecordingHeron::startShow(const std::string& placementId) {
    auto handle = findShow(placementId);
    if (!handle) return false;
    if (auto* l = handle->get()) l->onShowStart(placementId);
    return true;
}

bool RecordingHeron::clickShow(const std::string& placementId) {
    auto handle = findShow(placementId);
    if (!handle) return false;
    if (auto* l = handle->get()) l->onShowClick(placementId);
    return true;
}

bool RecordingHeron::completeShow(const std::string& placementId, CompletionState state) {
    auto handle = findShow(placementId);
    if (!handle) return false;
    // findShow returned a copy, so the handle survives this erase. Erasing before the callback
    // keeps a new show that the listener starts for the same placement.
    shows_.erase(placementId);
    if (auto* l = handle->get()) l->onShowComplete(placementId, state);
    return true;
}

bool RecordingHeron::failShow(const std::string& placementId, ShowError error, const std::string& message) {
    auto handle = findShow(placementId);
    if (!handle) return false;
    shows_.erase(placementId);
    if (auto* l = handle->get()) l->onShowFailure(placementId, error, message);
    return true;
}

}  // namespace services::heron
