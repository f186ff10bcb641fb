// An engine-only program: the engine's systems and component types plus the
// sample's own, a scene loaded from content/scenes/Sample.json beside this
// file, stepped headless at a fixed frame time.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/serial/asset_loaders.h"
#include "engine/serial/component_registry.h"
#include "engine/serial/content_dir.h"
#include "engine/serial/content_loader.h"

namespace engine_sample {

class SampleScene {
public:
    explicit SampleScene(const std::filesystem::path& contentDir);
    ~SampleScene();
    SampleScene(const SampleScene&) = delete;
    SampleScene& operator=(const SampleScene&) = delete;

    // Loads scene file `path` ("scenes/Sample"); nothing is loaded when
    // the result holds errors.
    engine::serial::LoadResult load(const std::string& path);
    void step(int frames, float frameSeconds);
    engine::Scene& scene() { return scene_; }

private:
    engine::Scene scene_;
    engine::PhysicsWorld physics_;
    engine::serial::ComponentRegistry components_;
    engine::serial::AssetLoaders assets_;
    engine::serial::ContentDir content_;
    std::unique_ptr<engine::serial::ContentLoader> loader_;
};

}  // namespace engine_sample
