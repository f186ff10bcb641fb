// The Heron interstitial network as the ad manager sees it: initialise with
// the game id, load a placement, show it. Results go to listener objects on
// the game thread, never from inside the call that caused them.
#pragma once
#include <memory>
#include <string>

namespace services::heron {

enum class InitError { InternalError, InvalidArgument };
enum class LoadError { NotInitialized, InvalidArgument, NoFill };
enum class ShowError { NotInitialized, NotReady, AlreadyShowing };
enum class CompletionState { Completed, Skipped };

const char* toString(InitError error);
const char* toString(LoadError error);
const char* toString(ShowError error);
const char* toString(CompletionState state);

// Listeners are handed over as plain pointers; each one carries a lifetime
// token so that an SDK drops the calls meant for a listener that has gone
// (an ad manager destroyed while its load is still pending).
class Listener {
public:
    Listener() = default;
    Listener(const Listener&) {}
    // A copy keeps its own lifetime token, so there is nothing to assign.
    Listener& operator=(const Listener&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    std::weak_ptr<const void> lifetime() const { return token_; }

protected:
    ~Listener() = default;

private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

class InitializationListener : public Listener {
public:
    virtual ~InitializationListener() = default;
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(InitError error, const std::string& message) = 0;
};

class LoadListener : public Listener {
public:
    virtual ~LoadListener() = default;
    virtual void onAdLoaded(const std::string& placementId) = 0;
    virtual void onAdFailedToLoad(const std::string& placementId, LoadError error, const std::string& message) = 0;
};

class ShowListener : public Listener {
public:
    virtual ~ShowListener() = default;
    virtual void onShowFailure(const std::string& placementId, ShowError error, const std::string& message) = 0;
    virtual void onShowStart(const std::string& placementId) = 0;
    virtual void onShowClick(const std::string& placementId) = 0;
    virtual void onShowComplete(const std::string& placementId, CompletionState state) = 0;
};

// A listener pointer that knows whether its target still lives.
template <class T>
class ListenerHandle {
public:
    ListenerHandle() = default;
    explicit ListenerHandle(T* listener)
        : listener_(listener), lifetime_(listener ? listener->lifetime() : std::weak_ptr<const void>{}) {}
    // The listener, or nullptr when none was given or it has gone.
    T* get() const { return lifetime_.expired() ? nullptr : listener_; }

private:
    T* listener_ = nullptr;
    std::weak_ptr<const void> lifetime_;
};

class HeronSdk {
public:
    virtual ~HeronSdk() = default;
    virtual void initialize(const std::string& gameId, bool testMode, InitializationListener* listener) = 0;
    virtual void load(const std::string& placementId, LoadListener* listener) = 0;
    virtual void show(const std::string& placementId, ShowListener* listener) = 0;
};

}  // namespace services::heron
