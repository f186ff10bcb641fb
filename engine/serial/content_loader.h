// Loading scenes and prefabs from content files (format: FORMAT.md).
//
// Nothing half-loaded is ever started: a file is built under an inactive
// staging object with lifecycle calls held back, references are bound and
// validators run; if anything is wrong the built objects are destroyed and
// only the errors come back. Otherwise the objects move to their place and
// become active (awake/onEnable run then).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "engine/core/scene.h"
#include "engine/serial/asset_store.h"
#include "engine/serial/component_registry.h"
#include "engine/serial/content_dir.h"

namespace engine::serial {

struct LoadResult {
    ContentErrors errors;
    // The scene's top-level objects, or the prefab's template root.
    std::vector<Ref<GameObject>> objects;
    bool ok() const { return errors.empty(); }
};

class ContentLoader {
public:
    ContentLoader(const ContentDir& dir, const ComponentRegistry& components, const AssetLoaders& assets);

    // Adds the objects of scene file `path` ("scenes/Level1") as roots of `scene`.
    LoadResult loadScene(Scene& scene, const std::string& path);
    // Builds and checks scene file `path` like loadScene, then discards it:
    // nothing is activated.
    ContentErrors checkScene(Scene& scene, const std::string& path);
    // The template of prefab `path` ("prefabs/Ball") under scene.templateRoot(),
    // loaded once per scene; copy it with scene.instantiate().
    LoadResult loadPrefab(Scene& scene, const std::string& path);

    // A shared asset ("materials/Red", "sounds/pop_0").
    template <class T>
    std::shared_ptr<T> loadAsset(const std::string& path, ContentErrors& errors) {
        return assets_.load<T>(path, errors);
    }

    const ContentDir& dir() const { return dir_; }
    const ComponentRegistry& components() const { return components_; }
    AssetStore& assets() { return assets_; }

    // Templates already loaded into `scene`, by prefab path.
    GameObject* cachedTemplate(const Scene& scene, const std::string& path) const;
    void cacheTemplate(const Scene& scene, const std::string& path, GameObject& root);

private:
    const ContentDir& dir_;
    const ComponentRegistry& components_;
    AssetStore assets_;
    // Weak: a template that is destroyed with its scene is simply loaded again.
    std::map<std::pair<const Scene*, std::string>, Ref<GameObject>> templates_;
};

}  // namespace engine::serial
