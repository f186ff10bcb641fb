// Everything a run of the game needs, built in the right order: the scene
// and its systems, the services, the player's kept settings, the content
// with the game's types registered, and the main scene loaded. Drivers (windowed, headless) step
// it and feed it input.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include "engine/anim/animation_system.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "engine/haptics/haptics.h"
#include "engine/json/content_error.h"
#include "engine/physics/physics_world.h"
#include "engine/render/effects_system.h"
#include "engine/serial/asset_loaders.h"
#include "engine/serial/component_registry.h"
#include "engine/serial/content_dir.h"
#include "engine/serial/content_loader.h"
#include "engine/storage/folder_lock.h"
#include "engine/storage/int_store.h"
#include "engine/ui/ui_system.h"
#include "services/ads/simulated_heron.h"
#include "services/ads/simulated_kestrel.h"
#include "services/analytics/file_analytics.h"
#include "services/analytics/observed_analytics.h"
#include "src/targets/colour_blind_symbols.h"

namespace popshot::app {

// what() lists every error, one a line.
struct ContentFailure : std::runtime_error {
    explicit ContentFailure(engine::ContentErrors errors)
        : std::runtime_error(engine::toString(errors)), errors(std::move(errors)) {}
    engine::ContentErrors errors;
};

struct RuntimeSettings {
    std::filesystem::path contentDir = "content";
    std::string scene = "scenes/Main";
    // Content files held in memory in front of the folder's (tests use them
    // for small fixture scenes and levels).
    std::map<std::string, std::string> extraFiles;
    std::filesystem::path dataDir;
    std::optional<uint64_t> seed;
    bool headless = false;
    // The device's vibration; none: no vibration.
    engine::Haptics* haptics = nullptr;
    // The bot closes interstitials with their close button, as a person
    // would; otherwise a headless run's ads close on their own.
    bool botClosesAds = false;
    // Observes every analytics event exactly as sent.
    services::ObservedAnalytics::Listener analyticsListener;
};

class GameRuntime {
public:
    // Throws ContentFailure listing every content error.
    GameRuntime(const RuntimeSettings& settings, engine::AudioBackend& audio);
    ~GameRuntime();

    engine::Scene& scene() { return scene_; }
    engine::UiSystem& ui() { return ui_; }
    engine::IntStore& store() { return store_; }
    engine::AudioSystem& audio() { return audioSystem_; }
    // What a renderer lays over the scene: the colour-blind symbols.
    engine::SceneOverlay& sceneOverlay() { return *symbols_; }
    void step(float dt) { scene_.step(dt); }
    // Waits until what the game saved is on disk: before the game may be
    // stopped without a word (hidden, in the background) and at its end.
    void saveNow();

private:
    engine::Scene scene_;
    engine::UiSystem ui_;
    engine::PhysicsWorld physics_;
    engine::AnimationSystem animation_;
    engine::EffectsSystem effects_;
    engine::AudioSystem audioSystem_;
    // Held while this game runs; without it nothing is written to the data folder.
    engine::FolderLock dataLock_;
    engine::IntStore store_;
    std::optional<services::FileAnalytics> fileAnalytics_;
    services::ObservedAnalytics analytics_;
    services::kestrel::SimulatedKestrel kestrel_;
    services::heron::SimulatedHeron heron_;
    engine::serial::ComponentRegistry components_;
    engine::serial::AssetLoaders assets_;
    engine::serial::ContentDir content_;
    std::unique_ptr<engine::serial::ContentLoader> loader_;
    std::unique_ptr<ColourBlindSymbols> symbols_;
};

}  // namespace popshot::app
