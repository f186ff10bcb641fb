// A Heron for tests: writes down every call in order and answers nothing on
// its own; the test decides when initialisation, each load and each show
// succeed or fail, and fires every listener call by hand.
#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "services/ads/heron_sdk.h"

namespace services::heron {

class RecordingHeron final : public HeronSdk {
public:
    void initialize(const std::string& gameId, bool testMode, InitializationListener* listener) override;
    void load(const std::string& placementId, LoadListener* listener) override;
    void show(const std::string& placementId, ShowListener* listener) override;

    // Every call so far, such as "initialize game-1 test" or "load level-end".
    const std::vector<std::string>& calls() const { return calls_; }

    // Answer every initialize call not yet answered.
    void completeInitialization();
    void failInitialization(InitError error, const std::string& message);
    // Answer the oldest unanswered load of the placement; false when there is none.
    bool completeLoad(const std::string& placementId);
    bool failLoad(const std::string& placementId, LoadError error, const std::string& message);
    // Events of the latest show of the placement; false when there is none.
    // A failure or completion ends that show.
    bool startShow(const std::string& placementId);
    bool clickShow(const std::string& placementId);
    bool completeShow(const std::string& placementId, CompletionState state);
    bool failShow(const std::string& placementId, ShowError error, const std::string& message);

private:
    std::optional<ListenerHandle<LoadListener>> takeLoad(const std::string& placementId);
    std::optional<ListenerHandle<ShowListener>> findShow(const std::string& placementId) const;

    std::vector<std::string> calls_;
    std::vector<ListenerHandle<InitializationListener>> pendingInit_;
    std::map<std::string, std::deque<ListenerHandle<LoadListener>>> pendingLoads_;
    std::map<std::string, ListenerHandle<ShowListener>> shows_;
};

}  // namespace services::heron
