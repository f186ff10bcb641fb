/*
 * Lets a test play the Kestrel network by hand. The fake SDK and its interstitials write to one
 * shared log, so calls() gives a single order across them, including destruction. The SDK hands
 * ownership of each interstitial to the caller and keeps only a raw pointer in the shared list,
 * through which the test reaches it to fire events.
 */
#include "services/ads/recording_kestrel.h"
#include <utility>

namespace services::kestrel {

// Outlives whichever of the fake and its interstitials goes last.
struct RecordingInterstitial::Shared {
    std::vector<std::string> calls;
    std::vector<RecordingInterstitial*> interstitials;
};

RecordingInterstitial::RecordingInterstitial(std::shared_ptr<Shared> shared, std::string adUnitId, size_t index)
    : shared_(std::move(shared)), adUnitId_(std::move(adUnitId)), index_(index) {}

RecordingInterstitial::~RecordingInterstitial() {
    note("destroy");
    // The slot is cleared rather than removed, so the indices of the other interstitials stay
    // valid.
    shared_->interstitials[index_] = nullptr;
}

void RecordingInterstitial::note(const std::string& call, const std::string& detail) const {
    shared_->calls.push_back(call + " " + adUnitId_ + detail);
}

void RecordingInterstitial::load(const AdRequest& request) {
    std::string keywords;
    // The comma goes in only once there is text: "arcade" and "casual" give "arcade,casual", and
    // no keywords give "load unit-1 []". The loaded flag stays as it was until the test answers.
    for (const auto& k : request.keywords()) keywords += (keywords.empty() ? "" : ",") + k;
    note("load", " [" + keywords + "]");
    lastRequest_ = request;
}

bool RecordingInterstitial::isLoaded() const {
    // Queries are logged too, so a test comparing the whole log has to count them.
    note("isLoaded");
    return loaded_;
}

void RecordingInterstitial::show() {
    note("show");
    loaded_ = false;
}

void RecordingInterstitial::completeLoad() {
    // Set before the event, so a handler that asks isLoaded() gets true.
    loaded_ = true;
    if (onAdLoaded) onAdLoaded();
}

void RecordingInterstitial::failLoad(const AdError& error) {
    loaded_ = false;
    if (onAdFailedToLoad) onAdFailedToLoad(error);
}

void RecordingInterstitial::open() {
    if (onAdOpening) onAdOpening();
}

void RecordingInterstitial::close() {
    if (onAdClosed) onAdClosed();
}

RecordingKestrel::RecordingKestrel() : shared_(std::make_shared<RecordingInterstitial::Shared>()) {}

void RecordingKestrel::initialize(std::function<void(const InitStatus&)> onComplete) {
    shared_->calls.push_back("initialize");
    pendingInit_.push_back(std::move(onComplete));
}

void RecordingKestrel::runOnGameThreadNextFrame(std::function<void()> step) {
    shared_->calls.push_back("runOnGameThreadNextFrame");
    pendingSteps_.push_back(std::move(step));
}

std::unique_ptr<KestrelInterstitial> RecordingKestrel::createInterstitial(const std::string& adUnitId) {
    shared_->calls.push_back("createInterstitial " + adUnitId);
    // The constructor is private and open to this class as a friend, which std::make_unique is
    // not. The list's size before the push becomes the index, so the first interstitial gets 0.
    std::unique_ptr<RecordingInterstitial> ad(
        new RecordingInterstitial(shared_, adUnitId, shared_->interstitials.size()));
    shared_->interstitials.push_back(ad.get());
    return ad;
}

const std::vector<std::string>& RecordingKestrel::calls() const { return shared_->calls; }

void RecordingKestrel::completeInitialization(const InitStatus& status) {
    for (auto& onComplete : std::exchange(pendingInit_, {}))
        if (onComplete) onComplete(status);
}

void RecordingKestrel::runNextFrame() {
    // Swapping the queue out first keeps the loop valid when a step queues another.
    for (auto& step : std::exchange(pendingSteps_, {}))
        if (step) step();
}

RecordingInterstitial* RecordingKestrel::interstitial(size_t index) const {
    return index < shared_->interstitials.size() ? shared_->interstitials[index] : nullptr;
}

}  // namespace services::kestrel
