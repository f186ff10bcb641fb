#include "app/lib/cli.h"
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>
#include "app/lib/drivers.h"
#include "app/lib/options.h"
#include "app/lib/runtime.h"
#include "engine/core/log.h"
#include "platform/backend/main_loop.h"

namespace popshot::app {

namespace {
// One line for a run that cannot start: the first error, and where to see
// the rest.
std::string summary(const ContentFailure& e) {
    if (e.errors.empty()) return "the content is not valid";
    std::string line = "the content is not valid: " + e.errors.front().toString();
    if (e.errors.size() > 1)
        line += " (and " + std::to_string(e.errors.size() - 1) + " more; popshot validate lists them)";
    return line;
}

// The content folder defaults to ./content, so a run from elsewhere would
// otherwise fail on the first file it misses.
void requireContentFolder(const Options& options) {
    std::error_code ignored;
    if (std::filesystem::is_directory(options.contentDir, ignored)) return;
    // validate names its folder as its argument; the game takes --content.
    const char* advice = options.mode == Options::Mode::Validate   ? "popshot validate DIR"
                         : options.mode == Options::Mode::Generate ? "popshot generate DIR"
                                                                   : "--content DIR";
    throw UsageError("no content folder at '" + std::filesystem::absolute(options.contentDir, ignored).string() +
                     "'; run popshot from the game's folder or pass " + advice);
}
}  // namespace

int run(int argc, char** argv) {
    // Warnings and errors reach standard error in every mode; a headless
    // trace holds them too. Where the platform paces the frames, they run
    // after run() has returned, and the console is kept for them.
    static std::optional<engine::ConsoleLog> kept;
    std::optional<engine::ConsoleLog> local;
    (engine::platformPacesFrames() ? kept : local).emplace();
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        Options options = parseOptions(args);
        if (options.mode != Options::Mode::Help) requireContentFolder(options);
        switch (options.mode) {
            case Options::Mode::Help: std::cout << USAGE; return 0;
            case Options::Mode::Validate: return runValidate(options);
            case Options::Mode::Generate: return runGenerate(options);
            case Options::Mode::Headless: return runHeadless(options);
            case Options::Mode::Window: return runWindowed(options);
        }
    } catch (const UsageError& e) {
        std::cerr << "popshot: " << e.what() << " (popshot --help lists the flags)\n";
        return 2;
    } catch (const ContentFailure& e) {
        std::cerr << "popshot: " << summary(e) << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "popshot: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace popshot::app
