// File loaders per C++ asset type. The engine adds its own
// (registerEngineAssetLoaders); other modules add theirs, for example
//
//     loaders.add<AnimatorController>(".controller.json", loadController);
//
// A type may have several extensions; they are tried in the order added and
// the first existing file wins ("ui/panel" -> panel.sprite.json, else panel.png).
// Plain ".json" assets name the folder they live in ("materials"), so that
// they are told apart from scenes and prefabs.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/serial/asset_key.h"

namespace engine::serial {

class AssetContext;

class AssetLoaders {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(AssetContext&)>;

    struct Entry {
        AssetKey type;
        std::string extension;
        std::string folder;  // empty: anywhere
        std::function<std::shared_ptr<void>(AssetContext&)> load;
    };

    template <class T>
    void add(const std::string& extension, Loader<T> loader, const std::string& folder = {}) {
        entries_.push_back({assetKey<T>(), extension, folder,
                            [loader](AssetContext& context) -> std::shared_ptr<void> { return loader(context); }});
    }

    const std::vector<Entry>& entries() const { return entries_; }
    // The loader a content file `name` ("ui/panel.sprite.json") belongs to:
    // the longest matching extension whose folder fits; null if none.
    const Entry* forFile(const std::string& name) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace engine::serial
