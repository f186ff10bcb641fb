/*
 * Checks a content folder and returns 0 when it passes, 1 when it doesn't. The same registered
 * components and asset loaders serve the general check and the trial load of what a run starts
 * with, and both feed one error list. Only an empty list lets the optional play check run, and its
 * result then decides the status.
 */
#include "engine/serial/validate.h"
#include <iostream>
#include "app/lib/drivers.h"
#include "app/lib/play_check.h"
#include "app/lib/runtime.h"
#include "src/game/registration.h"
#include "src/targets/colour_blind_symbols.h"

namespace popshot::app {

namespace {

// What a run loads before it starts, the way it loads it: the colour-blind
// symbols, then the main scene.
engine::ContentErrors checkWhatTheGameLoads(const engine::serial::ComponentRegistry& components,
                                            const engine::serial::AssetLoaders& assets,
                                            const std::filesystem::path& dir) {
    engine::serial::ContentDir content(dir);
    engine::serial::ContentLoader loader(content, components, assets);
    engine::ContentErrors errors;
    ColourBlindSymbols symbols(loader, errors);
    // Symbol errors go back alone; the scene is then not checked.
    if (!errors.empty()) return errors;
    engine::Scene scratch;
    return loader.checkScene(scratch, RuntimeSettings{}.scene);
}

}  // namespace

int runValidate(const Options& options) {
    engine::serial::ComponentRegistry components;
    engine::serial::AssetLoaders assets;
    registerContentTypes(components, assets);
    engine::ContentErrors errors = engine::serial::validateContent(components, assets, options.contentDir);
    // For a missing folder or a plain file, the errors come from validateContent alone.
    if (std::filesystem::is_directory(options.contentDir))
        engine::appendUnique(errors, checkWhatTheGameLoads(components, assets, options.contentDir));
    if (!errors.empty()) {
        std::string text = engine::toString(errors);
        std::cerr << text;
        // The empty test comes first because back() on an empty string is undefined.
        if (text.empty() || text.back() != '\n') std::cerr << '\n';
        return 1;
    }
    std::cout << options.contentDir << ": all content is valid" << std::endl;
    if (!options.play) return 0;
    PlayCheck check = playEveryTemplate(options.contentDir);
    std::cout << check.report();
    return check.passed() ? 0 : 1;
}

}  // namespace popshot::app
