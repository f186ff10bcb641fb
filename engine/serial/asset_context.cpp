/*
 * Serves one asset file to its loader: parses the bytes on demand, passes nested loads to the
 * store, and records in failed_ whether anything went wrong on the way.
 */
#include "engine/serial/asset_context.h"
#include "engine/core/type_names.h"

namespace engine::serial {

const Json* AssetContext::json() {
    // Parsed at most once; after a failure the same errors are not reported again.
    if (!json_ && !failed_) {
        size_t before = errors_.size();
        json_ = parseJson(bytes_, file_, errors_);
        if (errors_.size() != before) failed_ = true;
    }
    return json_ ? &*json_ : nullptr;
}

void AssetContext::error(const std::string& jsonPath, const std::string& message) {
    errors_.push_back({file_, jsonPath, message});
    failed_ = true;
}

std::shared_ptr<void> AssetContext::asset(AssetKey type, const std::string& path, const std::string& jsonPath) {
    // The list may already hold earlier errors, so growth, not emptiness, marks this load as
    // failed.
    size_t before = errors_.size();
    auto loaded = store_.load(type, path, file_, jsonPath, errors_);
    if (errors_.size() != before) failed_ = true;
    return loaded;
}

// Scene-only references become ordinary errors here, against the asset's own file.
GameObject* AssetContext::prefab(const std::string&, const std::string& jsonPath) {
    error(jsonPath, "prefabs can only be referenced from scene and prefab files");
    return nullptr;
}

void AssetContext::bindLater(const std::string&, const std::string& jsonPath, Binder) {
    error(jsonPath, "local ids (\"#...\") only work inside scene and prefab files");
}

std::string AssetContext::typeName(const std::type_info& type) const { return cppTypeName(type); }

}  // namespace engine::serial
