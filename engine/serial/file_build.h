// Builds the objects of one scene or prefab file and binds its local ids.
#pragma once
#include <map>
#include <string>
#include <vector>
#include "engine/json/json_reader.h"
#include "engine/serial/field_reader.h"
#include "engine/serial/load_session.h"

namespace engine::serial {

class FileBuild final : public FieldContext {
public:
    FileBuild(LoadSession& session, std::string file);

    // Builds {"objects": [...]} under the staging object.
    std::vector<GameObject*> buildTop(const Json& document, bool prefab);
    // Binds the references by local id, then (when the file is clean) runs
    // the validators of the components it read.
    void finish();
    bool failed() const { return session_.errors().size() != errorsAtStart_; }

    void error(const std::string& jsonPath, const std::string& message) override;
    std::shared_ptr<void> asset(AssetKey type, const std::string& path, const std::string& jsonPath) override;
    GameObject* prefab(const std::string& path, const std::string& jsonPath) override;
    void bindLater(const std::string& id, const std::string& jsonPath, Binder bind) override;
    std::string typeName(const std::type_info& type) const override;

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
};

}  // namespace engine::serial
