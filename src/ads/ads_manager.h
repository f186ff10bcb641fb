// Paced interstitial ads between levels from two networks: Kestrel when it
// has an ad loaded, otherwise Heron; at most one accepted request per 30 s
// of game time.
#pragma once
#include <memory>
#include <string>
#include "engine/core/component.h"
#include "services/ads/heron_sdk.h"
#include "services/ads/kestrel_sdk.h"

namespace popshot {

class AdsManager : public engine::Behaviour,
                   public services::heron::InitializationListener,
                   public services::heron::LoadListener,
                   public services::heron::ShowListener {
    ENGINE_COMPONENT(AdsManager)
public:
    enum class AdsProvider { Kestrel = 0, Heron = 1 };

    // The manager, found among all objects (inactive too) when the stored
    // one has gone; none when the scene has none.
    static AdsManager* instance();

    template <class V>
    void fields(V& v) {
        v("debugInfo", debugInfo);
        v("testMode", testMode);
        v("kestrelInterstitial", kestrelInterstitial);
        v("heronGameID", heronGameID);
        v("heronInterstitial", heronInterstitial);
    }

    void awake() override;
    void onDestroy() override;
    void ShowInterstitial();
    void Initalize();
    AdsProvider getLastAdProvider() const { return lastAdProvider; }

    void onInitializationComplete() override;
    void onInitializationFailed(services::heron::InitError error, const std::string& message) override;
    void onAdLoaded(const std::string& placementId) override;
    void onAdFailedToLoad(const std::string& placementId, services::heron::LoadError error,
                          const std::string& message) override;
    void onShowFailure(const std::string& placementId, services::heron::ShowError error,
                       const std::string& message) override;
    void onShowStart(const std::string& placementId) override;
    void onShowClick(const std::string& placementId) override;
    void onShowComplete(const std::string& placementId, services::heron::CompletionState state) override;
    void HandleInitCompleteAction(const services::kestrel::InitStatus& initstatus);

private:
    // The player closed an ad (both networks tell only that it closed):
    // heard as a click, as the game's own buttons are.
    static void closeClicked();
    void InitalizeKestrel();
    void InitalizeHeron();
    void LoadInterstitialKestrel();
    void LoadInterstitialHeron();
    void ShowInterstitialKestrel();
    void ShowInterstitialHeron();
    services::kestrel::AdRequest CreateAdRequest() const;
    bool DisplayInterstitial();
    // With debugInfo, logs the parts as one line; without, builds nothing.
    template <class... Parts>
    void debugLog(const Parts&... parts) const;

    // Weak: the manager found among inactive objects may go without awake or
    // onDestroy ever running.
    static inline engine::Ref<AdsManager> _instance;
    bool debugInfo = false;
    bool testMode = false;
    std::string kestrelInterstitial;
    std::unique_ptr<services::kestrel::KestrelInterstitial> interstitialKestrel;
    std::string heronGameID;
    std::string heronInterstitial = "interstitial";
    AdsProvider lastAdProvider = AdsProvider::Kestrel;
    float lastInterstitialTime = 0;
    float interstitialDelay = 30;
};

}  // namespace popshot
