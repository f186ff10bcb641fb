/*
 * Builds a running game and takes it down again. Members are made in the order the header declares
 * them, and the constructor relies on it: making dataLock_ also resets time and seeds the random
 * generators, and the lock then decides whether the store and the analytics may write. The
 * constructor's body connects systems and services, then loads settings, content and the scene.
 * GameServices::current is shared state that points into this object until the destructor resets
 * it.
 */
#include "app/lib/runtime.h"
#include "app/lib/program_names.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/storage/file_io.h"
#include "src/game/registration.h"
#include "src/services/services.h"
#include "src/settings/settings.h"

namespace popshot::app {

namespace {

constexpr const char* STORE_FILE = "store.txt";

// Both ad networks get the same options. Only a headless run whose bot does not close ads takes
// the headless set.
services::SimulatedAdOptions adOptions(const RuntimeSettings& s) {
    services::SimulatedAdOptions o =
        s.headless && !s.botClosesAds ? services::SimulatedAdOptions::headless() : services::SimulatedAdOptions{};
    if (s.seed) o.seed = *s.seed;
    return o;
}

// Called inside dataLock_'s initialiser for its side effects; it returns the folder so that it
// fits there. Members declared before dataLock_ are made before the seeding.
const std::filesystem::path& seeded(const RuntimeSettings& s) {
    // Every generator made from here on follows the seed.
    engine::Time::reset();
    if (s.seed)
        engine::Random::seedAll(*s.seed);
    else
        engine::Random::unseed();
    return s.dataDir;
}

// The folder's holder writes its store, once it has cleared what saves cut
// short by a kill left; any other game says once why it keeps its progress
// to itself.
engine::IntStore::Access storeAccess(const engine::FolderLock& lock, const std::filesystem::path& store) {
    const std::filesystem::path dir = store.parent_path();
    if (lock.held()) {
        // Only the lock's holder may do this: another game's temporary file could be a save still
        // being written.
        engine::removeLeftoverTemporaries(store);
        return engine::IntStore::Access::ReadWrite;
    }
    if (lock.inUse())
        engine::Log::warning("data folder " + dir.string() + " is in use by another game; progress will not be saved");
    else
        engine::Log::warning("data folder " + dir.string() + " cannot be locked (" + lock.problem() +
                             "); progress will not be saved");
    return engine::IntStore::Access::ReadOnly;
}
}  // namespace

// The store and the analytics keep a pointer to dataLock_, so it must stay declared before them,
// to be made first and destroyed last. Without the lock fileAnalytics_ stays empty and events
// reach only the listener.
GameRuntime::GameRuntime(const RuntimeSettings& settings, engine::AudioBackend& audio)
    : ui_(scene_),
      animation_(scene_),
      effects_(scene_),
      audioSystem_(scene_, audio),
      dataLock_(seeded(settings)),
      // Saved on a writer thread where the platform has threads: a frame
      // that saves does not wait for the disk.
      store_(settings.dataDir / STORE_FILE, PROGRAM_NAME, storeAccess(dataLock_, settings.dataDir / STORE_FILE),
             {engine::FileSaver::Writes::InBackground, &dataLock_}),
      fileAnalytics_(dataLock_.held() ? std::make_optional<services::FileAnalytics>(
                                            settings.dataDir, std::chrono::system_clock::now, &dataLock_)
                                      : std::nullopt),
      analytics_(
          fileAnalytics_ ? &*fileAnalytics_ : nullptr,
          settings.analyticsListener ? settings.analyticsListener : [](const services::AnalyticsEvent&) {}),
      kestrel_(scene_, adOptions(settings)),
      heron_(scene_, adOptions(settings)),
      content_(settings.contentDir) {
    scene_.addSystem(ui_);
    scene_.addSystem(physics_);
    scene_.addSystem(effects_);
    scene_.addSystem(audioSystem_);
    // Comes before loading, so that the loader knows the game's types when it reads content.
    registerContentTypes(components_, assets_);
    // Filled before the scene loads, so its objects can find the services from their start.
    GameServices& services = GameServices::current();
    services.analytics = &analytics_;
    services.store = &store_;
    services.kestrel = &kestrel_;
    services.heron = &heron_;
    services.haptics = settings.haptics;
    Settings::load(store_);
    // Added before the loader exists, so its first read already sees them.
    for (const auto& [name, bytes] : settings.extraFiles) content_.addFile(name, bytes);
    loader_ = std::make_unique<engine::serial::ContentLoader>(content_, components_, assets_);
    // Before the scene: a failure here leaves nothing loaded behind.
    engine::ContentErrors symbolErrors;
    symbols_ = std::make_unique<ColourBlindSymbols>(*loader_, symbolErrors);
    if (!symbolErrors.empty()) throw ContentFailure(symbolErrors);
    engine::serial::LoadResult result = loader_->loadScene(scene_, settings.scene);
    if (!result.ok()) throw ContentFailure(result.errors);
    // With several cameras the first one found is the listener; with none, no listener is set.
    auto cameras = scene_.findAll<engine::Camera>();
    if (!cameras.empty()) audioSystem_.setListener(&cameras.front()->transform());
}

void GameRuntime::saveNow() { store_.finish(); }

GameRuntime::~GameRuntime() {
    saveNow();
    // The scene goes while GameServices still points at live services. The pointers are then reset
    // before the members they lead to are destroyed.
    scene_.clear();
    GameServices::current() = {};
}

}  // namespace popshot::app
