/*
 * Loads scenes and prefabs as all-or-nothing steps: each call builds through its own LoadSession,
 * takes the errors, and commits only when there are none. Prefab templates are remembered per
 * scene and path, so the same prefab has a separate template in each scene.
 */
#include "engine/serial/content_loader.h"
#include "engine/serial/load_session.h"

namespace engine::serial {

ContentLoader::ContentLoader(const ContentDir& dir, const ComponentRegistry& components, const AssetLoaders& assets)
    : dir_(dir), components_(components), assets_(dir, assets) {}

LoadResult ContentLoader::loadScene(Scene& scene, const std::string& path) {
    LoadSession session(*this, scene);
    auto roots = session.buildFile(path, false);
    LoadResult result;
    result.errors = session.takeErrors();
    if (!result.ok()) return result;
    session.commit(roots);
    for (GameObject* root : roots) result.objects.emplace_back(root);
    return result;
}

// Never reaches commit, so even a scene without errors is not put in place.
ContentErrors ContentLoader::checkScene(Scene& scene, const std::string& path) {
    LoadSession session(*this, scene);
    session.buildFile(path, false);
    return session.takeErrors();
}

LoadResult ContentLoader::loadPrefab(Scene& scene, const std::string& path) {
    LoadSession session(*this, scene);
    GameObject* root = session.prefab(path, path + ".json", "");
    LoadResult result;
    result.errors = session.takeErrors();
    if (!result.ok()) return result;
    // There are no scene roots to move here, hence the empty list; the result holds the template
    // itself.
    session.commit({});
    result.objects.emplace_back(root);
    return result;
}

GameObject* ContentLoader::cachedTemplate(const Scene& scene, const std::string& path) const {
    auto it = templates_.find({&scene, path});
    // A Ref whose template is gone yields null, the same answer as for a path never cached, so
    // callers need one test.
    return it == templates_.end() ? nullptr : it->second.get();
}

void ContentLoader::cacheTemplate(const Scene& scene, const std::string& path, GameObject& root) {
    templates_[{&scene, path}] = Ref<GameObject>(root);
}

}  // namespace engine::serial
