/*
 * Copies the parsed options into the runtime's settings and has the engine settle the data folder,
 * which it writes into s.dataDir.
 */
#include "app/lib/run_setup.h"
#include "app/lib/program_names.h"
#include "engine/storage/data_dir.h"

namespace popshot::app {

RuntimeSettings settingsFrom(const Options& options, bool headless) {
    RuntimeSettings s;
    s.contentDir = options.contentDir;
    std::string problem = engine::userDataDir(
        options.dataDir ? std::filesystem::path(*options.dataDir) : std::filesystem::path(), PROGRAM_NAME, s.dataDir);
    // A folder problem ends as a usage error naming the flag to pass.
    if (!problem.empty()) throw UsageError(problem + "; pass --data-dir DIR");
    s.seed = options.seed;
    s.headless = headless;
    s.botClosesAds = options.bot;
    return s;
}

}  // namespace popshot::app
