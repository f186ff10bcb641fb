/*
 * Requests and shows interstitial ads from two networks. awake() starts both: Kestrel is asked for
 * an ad straight away, Heron only once it reports that it is initialized. ShowInterstitial() is
 * the game's way in: it checks the pacing, shows Kestrel's ad if one is loaded and otherwise turns
 * to Heron, and has the network it passes over load an ad. Either SDK pointer may be null, and the
 * calls to that SDK are then skipped. Heron answers through the listener methods, Kestrel through
 * callbacks set on each ad object.
 */
#include "src/ads/ads_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "src/game/game.h"
#include "src/services/services.h"
#include "src/trace/trace.h"

namespace popshot {

namespace heron = services::heron;
namespace kestrel = services::kestrel;

// Returns the stored manager or, failing that, searches the current scene and remembers the first
// one found. The result can still be null, so callers must check it.
AdsManager* AdsManager::instance() {
    if (AdsManager* stored = _instance.get()) return stored;
    if (engine::Scene* scene = engine::Scene::current()) {
        auto all = scene->findAll<AdsManager>(true);
        if (!all.empty()) _instance = all.front();
    }
    return _instance.get();
}

void AdsManager::awake() {
    _instance = this;
    InitalizeKestrel();
    InitalizeHeron();
}

void AdsManager::onDestroy() {
    // Another manager may have stored itself in its own awake() since; that one must stay.
    if (_instance == this) _instance.reset();
}

void AdsManager::Initalize() {
    InitalizeKestrel();
    InitalizeHeron();
}

template <class... Parts>
void AdsManager::debugLog(const Parts&... parts) const {
    if (!debugInfo) return;
    std::string line;
    (line += ... += parts);
    engine::Log::info(line);
}

void AdsManager::InitalizeKestrel() {
    if (kestrel::KestrelSdk* sdk = GameServices::current().kestrel) {
        // The answer may come after this manager has gone.
        engine::Ref<AdsManager> self = this;
        sdk->initialize([self](const kestrel::InitStatus& status) {
            if (AdsManager* manager = self.get()) manager->HandleInitCompleteAction(status);
        });
    }
    // Does not wait for the answer to initialize(); the first ad is requested right after the
    // call.
    LoadInterstitialKestrel();
}

void AdsManager::HandleInitCompleteAction(const kestrel::InitStatus&) {
    if (kestrel::KestrelSdk* sdk = GameServices::current().kestrel)
        sdk->runOnGameThreadNextFrame([] { engine::Log::info("[Kestrel] initialization complete"); });
}

void AdsManager::LoadInterstitialKestrel() {
    kestrel::KestrelSdk* sdk = GameServices::current().kestrel;
    // Drops the previous ad object along with its callbacks. Without an SDK the pointer then stays
    // null, which is why the show methods test it before use.
    interstitialKestrel.reset();
    if (!sdk) return;
    interstitialKestrel = sdk->createInterstitial(kestrelInterstitial);
    if (debugInfo) {
        interstitialKestrel->onAdLoaded = [] { engine::Log::info("OnAdLoaded"); };
        interstitialKestrel->onAdFailedToLoad = [](const kestrel::AdError&) { engine::Log::info("OnAdFailedToLoad"); };
        interstitialKestrel->onAdOpening = [] { engine::Log::info("OnAdOpening"); };
    }
    // Set with or without debugInfo, because the click must sound either way. The flag is copied
    // and closeClicked() is static, so the callback holds no pointer to this manager.
    interstitialKestrel->onAdClosed = [debug = debugInfo] {
        if (debug) engine::Log::info("OnAdClosed");
        closeClicked();
    };
    // Comes after the handlers are set, so that even an immediate answer finds them in place.
    interstitialKestrel->load(CreateAdRequest());
}

kestrel::AdRequest AdsManager::CreateAdRequest() const {
    return kestrel::AdRequest::Builder().addKeyword("arcade").build();
}

void AdsManager::ShowInterstitialKestrel() {
    if (interstitialKestrel && interstitialKestrel->isLoaded())
        interstitialKestrel->show();
    else
        engine::Log::info("[Kestrel] interstitial is not ready yet");
}

void AdsManager::InitalizeHeron() {
    // This manager is the listener: success arrives in onInitializationComplete(), which loads the
    // first Heron ad.
    if (heron::HeronSdk* sdk = GameServices::current().heron) sdk->initialize(heronGameID, testMode, this);
}

void AdsManager::onInitializationComplete() {
    debugLog("[Heron] initialization complete");
    LoadInterstitialHeron();
}

void AdsManager::onInitializationFailed(heron::InitError error, const std::string& message) {
    debugLog("[Heron] initialization failed: ", heron::toString(error), " - ", message);
}

void AdsManager::LoadInterstitialHeron() {
    if (heron::HeronSdk* sdk = GameServices::current().heron) sdk->load(heronInterstitial, this);
}

void AdsManager::ShowInterstitialHeron() {
    if (heron::HeronSdk* sdk = GameServices::current().heron) sdk->show(heronInterstitial, this);
}

void AdsManager::onAdLoaded(const std::string& placementId) { debugLog("onAdLoaded(", placementId, ")"); }

void AdsManager::onAdFailedToLoad(const std::string& placementId, heron::LoadError error, const std::string& message) {
    debugLog("onAdFailedToLoad(", placementId, ", ", heron::toString(error), ", ", message, ")");
}

void AdsManager::onShowFailure(const std::string& placementId, heron::ShowError error, const std::string& message) {
    debugLog("onShowFailure(", placementId, ", ", heron::toString(error), ", ", message, ")");
}

void AdsManager::onShowStart(const std::string& placementId) { debugLog("onShowStart(", placementId, ")"); }

void AdsManager::onShowClick(const std::string& placementId) { debugLog("onShowClick(", placementId, ")"); }

void AdsManager::onShowComplete(const std::string& placementId, heron::CompletionState state) {
    debugLog("onShowComplete(", placementId, ", ", heron::toString(state), ")");
    // The completion state is only logged; the click plays whatever it is.
    closeClicked();
}

void AdsManager::closeClicked() {
    if (Game* game = Game::instance.get()) game->playSound(game->clickSound);
}

// Tests the delay and, on success, starts it over, so a call is more than a query: call it once
// per request. The last time starts at 0, so with a delay of 30 a request at game time 20 is
// refused, one at 30 accepted and one at 59 refused again.
bool AdsManager::DisplayInterstitial() {
    float now = engine::Time::time();
    if (now - lastInterstitialTime < interstitialDelay) return false;
    lastInterstitialTime = now;
    return true;
}

void AdsManager::ShowInterstitial() {
    // A refused request neither shows nor loads anything and leaves the last provider as it was.
    if (!DisplayInterstitial()) {
        trace::emit("ad_request", {{"accepted", false}, {"network", nullptr}});
        return;
    }
    if (interstitialKestrel && interstitialKestrel->isLoaded()) {
        // Heron is not needed this time, so it is asked for an ad that a later request can fall
        // back on.
        LoadInterstitialHeron();
        ShowInterstitialKestrel();
        lastAdProvider = AdsProvider::Kestrel;
        trace::emit("ad_request", {{"accepted", true}, {"network", "Kestrel"}});
    } else {
        // Kestrel had nothing ready, so it gets a new ad object and a new request, meant for a
        // later call; this one goes to Heron.
        LoadInterstitialKestrel();
        ShowInterstitialHeron();
        // Records the network that was asked, not a proven showing: Heron reports the outcome
        // through onShowFailure() or onShowComplete().
        lastAdProvider = AdsProvider::Heron;
        trace::emit("ad_request", {{"accepted", true}, {"network", "Heron"}});
    }
}

}  // namespace popshot
