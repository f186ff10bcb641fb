// One load call: the staging object everything is built under, the errors
// of every file involved, and the prefab templates it loaded on the way.
#pragma once
#include <set>
#include <string>
#include <vector>
#include "engine/core/scene.h"
#include "engine/serial/content_loader.h"

namespace engine::serial {

class LoadSession {
public:
    LoadSession(ContentLoader& loader, Scene& scene);
    // Destroys whatever was built and not committed.
    ~LoadSession();
    LoadSession(const LoadSession&) = delete;
    LoadSession& operator=(const LoadSession&) = delete;

    // Builds the objects of file `path` + ".json" under the staging object;
    // empty when the file had errors. A prefab file holds exactly one object.
    // A missing file is reported at `fromFile`/`jsonPath` when given.
    std::vector<GameObject*> buildFile(const std::string& path, bool prefab, const std::string& fromFile = {},
                                       const std::string& jsonPath = {});
    // The template root of prefab `path`, loaded on first use; null after
    // reporting why.
    GameObject* prefab(const std::string& path, const std::string& fromFile, const std::string& jsonPath);
    // Moves the new templates under the scene's template root and `roots` to
    // the scene's roots, then activates the roots.
    void commit(const std::vector<GameObject*>& roots);

    ContentLoader& loader() { return loader_; }
    Scene& scene() { return scene_; }
    Transform& staging() { return staging_->transform(); }
    ContentErrors& errors() { return errors_; }
    // The errors without repeats (a broken asset named twice is reported once).
    ContentErrors takeErrors();

private:
    ContentLoader& loader_;
    Scene& scene_;
    GameObject* staging_;
    std::vector<std::string> prefabStack_;
    std::set<std::string> failedPrefabs_;
    std::vector<GameObject*> newTemplates_;
    ContentErrors errors_;
};

}  // namespace engine::serial
