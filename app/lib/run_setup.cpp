#include "app/lib/run_setup.h"
#include "engine/storage/data_dir.h"

namespace popshot::app {

RuntimeSettings settingsFrom(const Options& options, bool headless) {
    RuntimeSettings s;
    s.contentDir = options.contentDir;
    auto dir = engine::userDataDir(options.dataDir ? std::filesystem::path(*options.dataDir)
                                                   : std::filesystem::path());
    if (!dir) throw UsageError("no data directory to keep the game's progress in; pass --data-dir DIR");
    s.dataDir = *dir;
    s.seed = options.seed;
    s.headless = headless;
    s.botClosesAds = options.bot;
    return s;
}

}  // namespace popshot::app
