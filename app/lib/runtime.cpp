#include "app/lib/runtime.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/core/time.h"
#include "engine/storage/data_dir.h"
#include "src/game/registration.h"
#include "src/game/services.h"

namespace popshot::app {

namespace {

platform::SimulatedAdOptions adOptions(const RuntimeSettings& s) {
    platform::SimulatedAdOptions o = s.headless && !s.botClosesAds ? platform::SimulatedAdOptions::headless()
                                                                    : platform::SimulatedAdOptions{};
    if (s.seed) o.seed = *s.seed;
    return o;
}

const std::filesystem::path& seeded(const RuntimeSettings& s) {
    // Every generator made from here on follows the seed.
    engine::Time::reset();
    if (s.seed)
        engine::Random::seedAll(*s.seed);
    else
        engine::Random::unseed();
    return s.dataDir;
}
}  // namespace

GameRuntime::GameRuntime(const RuntimeSettings& settings, engine::AudioBackend& audio)
    : ui_(scene_),
      animation_(scene_),
      effects_(scene_),
      audioSystem_(scene_, audio),
      store_(seeded(settings) / "store.txt"),
      fileAnalytics_(settings.dataDir),
      analytics_(fileAnalytics_, settings.analyticsListener ? settings.analyticsListener
                                                            : [](const platform::AnalyticsEvent&) {}),
      kestrel_(scene_, adOptions(settings)),
      heron_(scene_, adOptions(settings)),
      content_(settings.contentDir) {
    scene_.addSystem(ui_);
    scene_.addSystem(physics_);
    scene_.addSystem(effects_);
    scene_.addSystem(audioSystem_);
    registerContentTypes(components_, assets_);
    GameServices& services = GameServices::current();
    services.analytics = &analytics_;
    services.store = &store_;
    services.kestrel = &kestrel_;
    services.heron = &heron_;
    for (auto& [name, bytes] : settings.extraFiles) content_.addFile(name, bytes);
    loader_ = std::make_unique<engine::serial::ContentLoader>(content_, components_, assets_);
    engine::serial::LoadResult result = loader_->loadScene(scene_, settings.scene);
    if (!result.ok()) throw ContentFailure(result.errors);
    auto cameras = scene_.findAll<engine::Camera>();
    if (!cameras.empty()) audioSystem_.setListener(&cameras.front()->transform());
}

GameRuntime::~GameRuntime() {
    scene_.clear();
    GameServices::current() = {};
}

}  // namespace popshot::app
