// What an asset loader gets: the file's bytes, its content path, a way to
// report errors against the file and to load the assets it names.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include "engine/serial/asset_store.h"
#include "engine/serial/content_path.h"
#include "engine/serial/field_reader.h"

namespace engine::serial {

class AssetContext final : public FieldContext {
public:
    AssetContext(AssetStore& store, std::string path, std::string file, std::string bytes, ContentErrors& errors)
        : store_(store), path_(std::move(path)), file_(std::move(file)), bytes_(std::move(bytes)), errors_(errors) {}

    const std::string& path() const { return path_; }  // "materials/Red"
    const std::string& file() const { return file_; }  // "materials/Red.json"
    const std::string& bytes() const { return bytes_; }
    // The asset's name: the file stem ("Red").
    std::string name() const { return fileStem(path_); }
    bool failed() const { return failed_; }

    // The file as JSON; null after reporting malformed JSON.
    const Json* json();
    // Reads the keys of a JSON object through a fields list, as components do:
    //     context.readFields(*json, "material", [&](auto& v) { v("color", m.color); });
    template <class List>
    void readFields(const Json& object, const std::string& owner, List&& list) {
        if (!object.is_object()) return error("", "expected an object, found " + describe(object));
        FieldReader reader(object, "", owner, *this);
        list(reader);
        reader.finish();
    }
    template <class T>
    std::shared_ptr<T> load(const std::string& path, const std::string& jsonPath) {
        return std::static_pointer_cast<T>(asset(assetKey<T>(), path, jsonPath));
    }

    void error(const std::string& jsonPath, const std::string& message) override;
    std::shared_ptr<void> asset(AssetKey type, const std::string& path, const std::string& jsonPath) override;
    GameObject* prefab(const std::string& path, const std::string& jsonPath) override;
    void bindLater(const std::string& id, const std::string& jsonPath, Binder bind) override;
    std::string typeName(const std::type_info& type) const override;

private:
    AssetStore& store_;
    std::string path_;
    std::string file_;
    std::string bytes_;
    ContentErrors& errors_;
    std::optional<Json> json_;
    bool failed_ = false;
};

}  // namespace engine::serial
