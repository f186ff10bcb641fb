/*
 * Sets up the scene, its physics and the known types in the constructor, and only then makes the
 * loader that load() relies on.
 */
#include "tests/engine_sample/sample_scene.h"
#include "engine/core/time.h"
#include "engine/serial/engine_assets.h"
#include "engine/serial/engine_components.h"
#include "tests/engine_sample/turntable.h"

namespace engine_sample {

SampleScene::SampleScene(const std::filesystem::path& contentDir) : content_(contentDir) {
    engine::Time::reset();
    scene_.addSystem(physics_);
    engine::serial::registerEngineComponents(components_);
    engine::serial::registerEngineAssetLoaders(assets_);
    components_.add<Turntable>("Turntable");
    loader_ = std::make_unique<engine::serial::ContentLoader>(content_, components_, assets_);
}

// Members are destroyed in reverse order, so physics_ goes before scene_; clearing here removes
// the objects while the physics system still exists.
SampleScene::~SampleScene() { scene_.clear(); }

engine::serial::LoadResult SampleScene::load(const std::string& path) { return loader_->loadScene(scene_, path); }

void SampleScene::step(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) scene_.step(frameSeconds);
}

}  // namespace engine_sample
