/*
 * Runs the whole game inside a test and records what it reports. The hub and its listener are set
 * up before the runtime, so analytics sent while the runtime is being built already end up in
 * events_. After that the test moves the game on in steps of 1/60 s, and the pointer calls push
 * input for those steps to act on.
 */
#include "tests/support/game_fixture.h"
#include <atomic>
#include <unistd.h>
#include "engine/core/time.h"

namespace popshot::testing {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id keeps test processes running side by side apart, and the counter does so for
    // folders within one process.
    path_ = std::filesystem::temp_directory_path() /
            ("popshot-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left its folder behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor, which would end
    // the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

GameFixture::GameFixture(Options options) {
    if (options.dataDir.empty()) {
        temp_ = std::make_unique<TempDir>();
        dataDir_ = temp_->path();
    } else {
        dataDir_ = options.dataDir;
    }
    engine::Screen::setSize(options.screenWidth, options.screenHeight);
    hub_ = std::make_unique<app::EventHub>();
    hub_->listen([this](const std::string& name, const nlohmann::ordered_json& fields) {
        events_.push_back({name, fields, engine::Time::time()});
    });
    app::RuntimeSettings settings;
    settings.contentDir = std::filesystem::path(POPSHOT_SOURCE_DIR) / "content";
    settings.scene = options.scene;
    settings.extraFiles = options.files;
    settings.dataDir = dataDir_;
    settings.seed = options.seed;
    settings.headless = true;
    settings.haptics = options.haptics;
    settings.botClosesAds = options.botClosesAds;
    settings.analyticsListener = [this](const services::AnalyticsEvent& e) { hub_->onAnalytics(e); };
    runtime_ = std::make_unique<app::GameRuntime>(settings, options.audio ? *options.audio : audio_);
    hub_->watch(runtime_->store());
}

GameFixture::~GameFixture() {
    // The runtime's analytics listener uses the hub, and the hub's listener writes to events_,
    // which as the last member would otherwise be destroyed before both.
    runtime_.reset();
    hub_.reset();
}

void GameFixture::frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->step(1.0f / 60.0f);
}

void GameFixture::seconds(float s) {
    float end = engine::Time::time() + s;
    while (engine::Time::time() < end) runtime_->step(1.0f / 60.0f);
}

bool GameFixture::runUntil(const std::string& event, float limit) {
    float end = engine::Time::time() + limit;
    // Events from before the call do not count, and each pass looks just at those the latest frame
    // added.
    size_t seen = events_.size();
    while (engine::Time::time() < end) {
        runtime_->step(1.0f / 60.0f);
        for (size_t i = seen; i < events_.size(); ++i)
            if (events_[i].name == event) return true;
        seen = events_.size();
    }
    return false;
}

void GameFixture::press(engine::Vec2 p) { runtime_->ui().push({engine::PointerInput::Type::Down, p}); }
void GameFixture::move(engine::Vec2 p) { runtime_->ui().push({engine::PointerInput::Type::Move, p}); }
void GameFixture::release(engine::Vec2 p) { runtime_->ui().push({engine::PointerInput::Type::Up, p}); }
void GameFixture::cancel() { runtime_->ui().push({engine::PointerInput::Type::Cancel, {}}); }

void GameFixture::tap(engine::Vec2 p) {
    press(p);
    // Gives the game a frame with the pointer down before the release arrives.
    frames(1);
    release(p);
    frames(1);
}

std::vector<Event> GameFixture::eventsNamed(const std::string& name) const {
    // Returns copies, which stay valid after clearEvents or further frames.
    std::vector<Event> out;
    for (auto& e : events_)
        if (e.name == name) out.push_back(e);
    return out;
}

}  // namespace popshot::testing
