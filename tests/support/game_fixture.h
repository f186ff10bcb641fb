// A whole game, headless, for scenario tests: the real runtime (physics,
// UI events, animation, simulated ad networks, store and analytics in a
// temporary folder) on the project's content, with fixture scenes and
// levels given as JSON text. Every event the game reports is kept in order.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "app/lib/event_hub.h"
#include "app/lib/runtime.h"
#include "engine/audio/audio_backend.h"
#include "engine/ui/pointer_input.h"

namespace popshot::testing {

struct Event {
    std::string name;
    nlohmann::ordered_json fields;
    float t;
};

// A folder under the system's temporary directory, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class GameFixture {
public:
    struct Options {
        std::string scene = "scenes/Main";
        std::map<std::string, std::string> files;  // content files in memory
        uint64_t seed = 1;
        int screenWidth = 1080, screenHeight = 1920;
        // The data folder; a fresh temporary one when empty (a second
        // fixture can share the first one's to see what it stored).
        std::filesystem::path dataDir;
        // Where sounds go and what vibrates; none: silence, no vibration.
        engine::AudioBackend* audio = nullptr;
        engine::Haptics* haptics = nullptr;
        // Leaves the ads up until their close button is pressed, as when the
        // bot plays.
        bool botClosesAds = false;
    };

    explicit GameFixture(Options options);
    ~GameFixture();

    engine::Scene& scene() { return runtime_->scene(); }
    app::GameRuntime& runtime() { return *runtime_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Steps frames of 1/60 s.
    void frames(int n);
    // Steps until game time has passed `seconds` more.
    void seconds(float s);
    // Steps until an event of that name arrives (true) or `limit` seconds pass.
    bool runUntil(const std::string& event, float limit);
    void tap(engine::Vec2 screen);  // press now, release on the next frame
    void press(engine::Vec2 screen);
    void move(engine::Vec2 screen);
    void release(engine::Vec2 screen);
    void cancel();  // the press ends without a release (the window lost it)

    const std::vector<Event>& events() const { return events_; }
    std::vector<Event> eventsNamed(const std::string& name) const;
    void clearEvents() { events_.clear(); }

private:
    std::unique_ptr<TempDir> temp_;
    std::filesystem::path dataDir_;
    std::unique_ptr<app::EventHub> hub_;
    engine::NullAudioBackend audio_;
    std::unique_ptr<app::GameRuntime> runtime_;
    std::vector<Event> events_;
};

}  // namespace popshot::testing
