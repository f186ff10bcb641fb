/*
 * Loads assets by type and path, each successful one once, and shares the result. A load checks
 * the path, then the remembered results, then the loads in progress, before it chooses a file and
 * runs its loader. Loaders come back into load through their AssetContext for the assets they
 * name, so calls can nest.
 */
#include "engine/serial/asset_store.h"
#include "engine/serial/asset_context.h"
#include "engine/serial/content_path.h"

namespace engine::serial {

const AssetLoaders::Entry* AssetStore::choose(AssetKey type, const std::string& path, std::string& problem) const {
    std::string tried, folders;
    for (const auto& e : loaders_.entries()) {
        if (e.type != type) continue;
        // Folders that do not fit are collected only for the error message.
        if (!e.folder.empty() && !path.starts_with(e.folder + "/")) {
            folders += (folders.empty() ? "" : " or ") + e.folder + "/";
            continue;
        }
        if (dir_.exists(path + e.extension)) return &e;
        tried += (tried.empty() ? "" : " or ") + ("\"" + path + e.extension + "\"");
    }
    // A file that was looked for says more than a wrong folder, so it is reported first.
    if (!tried.empty())
        problem = "missing asset file " + tried;
    else if (!folders.empty())
        problem = "\"" + path + "\" is not under " + folders + ", where this kind of asset lives";
    else
        problem = "no asset loader is registered for this field's type";
    return nullptr;
}

std::shared_ptr<void> AssetStore::load(AssetKey type, const std::string& path, const std::string& fromFile,
                                       const std::string& jsonPath, ContentErrors& errors) {
    if (std::string problem = contentPathProblem(path); !problem.empty()) {
        errors.push_back({fromFile, jsonPath, "bad asset path \"" + path + "\": " + problem});
        return nullptr;
    }
    Key key{type, path};
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
    if (auto it = failed_.find(key); it != failed_.end()) {
        // Repeats the errors of the first attempt without running the loader again.
        errors.insert(errors.end(), it->second.begin(), it->second.end());
        return nullptr;
    }
    // If A names B and B names A, the inner request for A ends here; the error lands in B's list,
    // so B fails and passes it up to A.
    if (loading_.contains(key)) {
        errors.push_back({fromFile, jsonPath, "\"" + path + "\" refers back to itself"});
        return nullptr;
    }
    std::string problem;
    const AssetLoaders::Entry* entry = choose(type, path, problem);
    if (!entry) {
        // Not remembered in failed_, so each reference to a missing file is reported at its own
        // place.
        errors.push_back({fromFile, jsonPath, problem});
        return nullptr;
    }
    std::string file = path + entry->extension;
    // A separate list holds just this asset's errors, nested ones included, so they can be stored
    // for later requests.
    ContentErrors own;
    std::shared_ptr<void> asset;
    if (auto bytes = dir_.read(file, own)) {
        loading_.insert(key);
        AssetContext context(*this, path, file, std::move(*bytes), own);
        asset = entry->load(context);
        loading_.erase(key);
        // Guarantees that a null asset always comes with an error and never reaches loaded_.
        if (!asset && own.empty()) own.push_back({file, "", "could not be loaded"});
    }
    // Any error discards the asset, even if the loader returned one.
    if (!own.empty()) {
        failed_[key] = own;
        errors.insert(errors.end(), own.begin(), own.end());
        return nullptr;
    }
    loaded_[key] = asset;
    return asset;
}

}  // namespace engine::serial
