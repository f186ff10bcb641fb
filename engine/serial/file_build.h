// Builds the objects of one scene or prefab file and binds its local ids.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>
#include "engine/json/json_reader.h"
#include "engine/serial/field_reader.h"
#include "engine/serial/load_session.h"
#include "engine/serial/validation_context.h"

namespace engine::serial {

class FileBuild final : public FieldContext, public ValidationSite {
public:
    FileBuild(LoadSession& session, std::string file);

    // Builds {"objects": [...]} under the staging object.
    std::vector<GameObject*> buildTop(const Json& document, bool prefab);
    // Binds the references by local id, then (when the file is clean) runs
    // the validators of the components it read.
    void finish();
    // A file fails on errors of its own and when a prefab it needs was
    // refused: that prefab's errors are reported once, where they are, and
    // nothing built on it is checked further.
    bool failed() const { return session_.errors().size() != errorsAtStart_ || needsRefusedPrefab_; }

    void error(const std::string& jsonPath, const std::string& message) override;
    std::shared_ptr<void> asset(AssetKey type, const std::string& path, const std::string& jsonPath) override;
    GameObject* prefab(const std::string& path, const std::string& jsonPath) override;
    void bindLater(const std::string& id, const std::string& jsonPath, Binder bind) override;
    std::string typeName(const std::type_info& type) const override;
    std::string pathOf(const GameObject& object) const override;
    bool contentHas(const std::string& file) const override;

private:
    GameObject* buildObject(const Json& j, const std::string& path, Transform& parent, int depth);
    GameObject* buildInstance(const Json& j, const std::string& path, Transform& parent, int depth);
    void buildParts(GameObject& go, const Json& j, const std::string& path, int depth);
    void buildComponent(GameObject& go, const Json& j, const std::string& path);
    void readComponent(const ComponentRegistry::Entry& entry, Component& c, const Json& fields,
                       const std::string& path);
    void applyTransform(Transform& t, const Json& j, const std::string& path);
    void applyOverrides(GameObject& root, const Json& overrides, const std::string& path, const std::string& prefab);
    void addId(const Json& j, const std::string& path, GameObject& go, Component* component);
    const ComponentRegistry::Entry* componentType(const std::string& name, const std::string& path);
    // Notes the ids written inside an instance that was not built, so that
    // references to them are not reported as dangling.
    void skipIds(const Json& j);

    struct Binding {
        std::string id;
        std::string path;
        Binder bind;
    };
    struct Check {
        const ComponentRegistry::Entry* entry;
        Component* component;
        std::string path;
    };
    LoadSession& session_;
    std::string file_;
    size_t errorsAtStart_;
    JsonReader reader_;
    std::map<std::string, std::pair<LocalTarget, std::string>> ids_;  // id -> target, where it was given
    std::vector<Binding> bindings_;
    std::vector<Check> checks_;
    std::map<const GameObject*, std::string> objectPaths_;
    std::set<std::string> skippedIds_;
    bool needsRefusedPrefab_ = false;
};

}  // namespace engine::serial
