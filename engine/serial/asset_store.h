// Loaded assets, one shared instance per type and content path: every
// renderer that names "materials/Red" holds the same Material.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include "engine/json/content_error.h"
#include "engine/serial/asset_loaders.h"
#include "engine/serial/content_dir.h"

namespace engine::serial {

class AssetStore {
public:
    AssetStore(const ContentDir& dir, const AssetLoaders& loaders) : dir_(dir), loaders_(loaders) {}

    // The asset of `type` at `path`, or null with errors appended: a bad or
    // missing path is reported where it was written (`fromFile`, `jsonPath`),
    // bad asset content in the asset's own file.
    std::shared_ptr<void> load(AssetKey type, const std::string& path, const std::string& fromFile,
                               const std::string& jsonPath, ContentErrors& errors);

    template <class T>
    std::shared_ptr<T> load(const std::string& path, ContentErrors& errors) {
        return std::static_pointer_cast<T>(load(assetKey<T>(), path, "", "", errors));
    }

    const ContentDir& dir() const { return dir_; }
    const AssetLoaders& loaders() const { return loaders_; }

private:
    using Key = std::pair<AssetKey, std::string>;
    const AssetLoaders::Entry* choose(AssetKey type, const std::string& path, std::string& problem) const;

    const ContentDir& dir_;
    const AssetLoaders& loaders_;
    std::map<Key, std::shared_ptr<void>> loaded_;
    std::map<Key, ContentErrors> failed_;
    std::set<Key> loading_;
};

}  // namespace engine::serial
