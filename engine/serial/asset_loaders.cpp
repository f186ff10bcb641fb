/*
 * Picks the loader for a file name by its ending and folder.
 */
#include "engine/serial/asset_loaders.h"

namespace engine::serial {

const AssetLoaders::Entry* AssetLoaders::forFile(const std::string& name) const {
    const Entry* best = nullptr;
    for (const auto& e : entries_) {
        bool extensionFits = name.size() > e.extension.size() &&
                             name.compare(name.size() - e.extension.size(), e.extension.size(), e.extension) == 0;
        // The added slash keeps folder "materials" from matching "materials2/Red.json".
        bool folderFits = e.folder.empty() || name.starts_with(e.folder + "/");
        // Strictly longer wins, so among equal extensions the one added first stays.
        if (extensionFits && folderFits && (!best || e.extension.size() > best->extension.size())) best = &e;
    }
    return best;
}

}  // namespace engine::serial
