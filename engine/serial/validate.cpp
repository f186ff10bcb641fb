/*
 * Goes over the directory's JSON files twice: first to read and parse each one, then to sort them
 * by kind for the loader. Asset files are loaded during that second pass, while prefab and scene
 * paths are only collected, so asset errors come first whatever the listing order. A malformed
 * file is met by both passes, which is why later results go through appendUnique().
 */
#include "engine/serial/validate.h"
#include "engine/json/json_text.h"
#include "engine/serial/content_loader.h"

namespace engine::serial {

namespace {

// Cuts by length alone, so the caller must know that the name ends in `extension`:
// "prefabs/a.json" less 5 characters is "prefabs/a".
std::string withoutExtension(const std::string& file, const std::string& extension) {
    return file.substr(0, file.size() - extension.size());
}

}  // namespace

ContentErrors validateContent(const ComponentRegistry& components, const AssetLoaders& assets,
                              const std::filesystem::path& dir) {
    ContentDir content(dir);
    ContentErrors errors;
    if (!std::filesystem::is_directory(dir)) return {{dir.string(), "", "not a content directory"}};
    auto files = content.list(".json");
    for (const auto& file : files)
        if (auto bytes = content.read(file, errors)) parseJson(*bytes, file, errors);

    ContentLoader loader(content, components, assets);
    std::vector<std::string> prefabs, scenes;
    for (const auto& file : files) {
        // Asked first, so a file under prefabs/ that an asset loader claims counts as an asset.
        if (const auto* entry = assets.forFile(file)) {
            ContentErrors found;
            loader.assets().load(entry->type, withoutExtension(file, entry->extension), file, "", found);
            appendUnique(errors, found);
        } else if (file.starts_with("prefabs/"))
            prefabs.push_back(withoutExtension(file, ".json"));
        else
            scenes.push_back(withoutExtension(file, ".json"));
    }

    Scene scratch;
    for (const auto& path : prefabs) appendUnique(errors, loader.loadPrefab(scratch, path).errors);
    for (const auto& path : scenes) appendUnique(errors, loader.checkScene(scratch, path));
    return errors;
}

}  // namespace engine::serial
