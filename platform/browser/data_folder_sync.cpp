#include "platform/backend/data_folder_sync.h"
#include "platform/browser/page_bridge.h"

namespace engine {

// The folder lives in memory; the page keeps its copy in IndexedDB.
std::string syncDataFolder(const std::filesystem::path&) {
    page::persistFiles();
    return {};
}

}  // namespace engine
