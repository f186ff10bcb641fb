/*
 * Runs one load: files are built under an inactive staging object, and finished results move into
 * the scene at the end. buildFile gives a parsed document to a FileBuild, which calls prefab() for
 * its instances, and that may call buildFile again for another file. Errors from all of them
 * collect in one list. Roots have to go through commit() to be kept, because the destructor
 * destroys whatever is still under the staging object.
 */
#include "engine/serial/load_session.h"
#include <algorithm>
#include "engine/serial/content_path.h"
#include "engine/serial/file_build.h"

namespace engine::serial {

LoadSession::LoadSession(ContentLoader& loader, Scene& scene)
    : loader_(loader), scene_(scene), staging_(&scene.createGameObject("__loading")) {
    // Has to happen before anything is built below it, as the destructor counts on nothing there
    // having been awoken.
    staging_->setActive(false);
}

LoadSession::~LoadSession() {
    // Nothing under the staging object was ever awoken, so destroying it
    // runs no component code.
    staging_->destroy();
    scene_.flushDestroyed();
}

std::vector<GameObject*> LoadSession::buildFile(const std::string& path, bool prefab, const std::string& fromFile,
                                                const std::string& jsonPath) {
    std::string file = path + ".json";
    // A bad path or missing file is blamed on the file that refers to it, or on the file itself
    // when nothing does.
    std::string where = fromFile.empty() ? file : fromFile;
    if (std::string problem = contentPathProblem(path); !problem.empty()) {
        errors_.push_back({where, jsonPath, "bad path \"" + path + "\": " + problem});
        return {};
    }
    if (!loader_.dir().exists(file)) {
        errors_.push_back(
            {where, jsonPath, "missing " + std::string(prefab ? "prefab" : "scene") + " file \"" + file + "\""});
        return {};
    }
    auto bytes = loader_.dir().read(file, errors_);
    if (!bytes) return {};
    auto document = parseJson(*bytes, file, errors_);
    if (!document) return {};
    FileBuild build(*this, file);
    auto roots = build.buildTop(*document, prefab);
    // Comes after the whole tree is built, when every id in the file has been seen.
    build.finish();
    if (build.failed()) return {};
    return roots;
}

GameObject* LoadSession::prefab(const std::string& path, const std::string& fromFile, const std::string& jsonPath) {
    if (GameObject* root = loader_.cachedTemplate(scene_, path)) return root;
    if (failedPrefabs_.contains(path)) return nullptr;  // its errors are reported already
    // Without this test a prefab that contains itself would recurse without end. If a uses b and b
    // uses a, the stack holds a and b when a is asked for again, and the message shows "a -> b ->
    // a".
    if (std::find(prefabStack_.begin(), prefabStack_.end(), path) != prefabStack_.end()) {
        std::string chain;
        for (const auto& p : prefabStack_) chain += p + " -> ";
        errors_.push_back({fromFile, jsonPath, "prefab \"" + path + "\" contains itself: " + chain + path});
        return nullptr;
    }
    prefabStack_.push_back(path);
    auto roots = buildFile(path, true, fromFile, jsonPath);
    prefabStack_.pop_back();
    if (roots.empty()) {
        failedPrefabs_.insert(path);
        return nullptr;
    }
    newTemplates_.push_back(roots.front());
    loader_.cacheTemplate(scene_, path, *roots.front());
    return roots.front();
}

// Expects roots that are still under the staging object.
void LoadSession::commit(const std::vector<GameObject*>& roots) {
    for (GameObject* t : newTemplates_) t->transform().setParent(&scene_.templateRoot(), false);
    // All roots move out while inactive, so that every awake() sees the whole
    // loaded scene in place.
    std::vector<bool> active;
    for (GameObject* root : roots) {
        active.push_back(root->activeSelf());
        root->setActive(false);
        root->transform().setParent(nullptr, false);
    }
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->setActive(active[i]);
}

// Empties the list, so it must not be called during a build: FileBuild::failed() compares the
// list's size with the one at its start.
ContentErrors LoadSession::takeErrors() {
    ContentErrors unique;
    appendUnique(unique, errors_);
    errors_.clear();
    return unique;
}

}  // namespace engine::serial
