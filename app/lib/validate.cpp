#include "engine/serial/validate.h"
#include <iostream>
#include "app/lib/drivers.h"
#include "app/lib/play_check.h"
#include "app/lib/runtime.h"
#include "src/game/registration.h"
#include "src/levelgen/content_plans.h"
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
    if (!errors.empty()) return errors;
    engine::Scene scratch;
    return loader.checkScene(scratch, RuntimeSettings{}.scene);
}

int report(const engine::ContentErrors& errors) {
    std::string text = engine::toString(errors);
    std::cerr << text;
    if (text.empty() || text.back() != '\n') std::cerr << '\n';
    return 1;
}

}  // namespace

int runValidate(const Options& options) {
    engine::serial::ComponentRegistry components;
    engine::serial::AssetLoaders assets;
    registerContentTypes(components, assets);
    // The plans are not scene data: they make it, and are checked as plans.
    engine::ContentErrors errors =
        engine::serial::validateContent(components, assets, options.contentDir, {levelgen::PLANS_FOLDER});
    if (std::filesystem::is_directory(options.contentDir)) {
        engine::appendUnique(errors, checkWhatTheGameLoads(components, assets, options.contentDir));
        engine::appendUnique(errors, levelgen::checkPlans(options.contentDir));
    }
    if (!errors.empty()) return report(errors);
    std::cout << options.contentDir << ": all content is valid" << std::endl;
    if (!options.play) return 0;
    PlayCheck check = playEveryTemplate(options.contentDir);
    std::cout << check.report();
    return check.passed() ? 0 : 1;
}

int runGenerate(const Options& options) {
    engine::ContentErrors errors = levelgen::generateLevels(
        options.contentDir, options.generateOut.empty() ? options.contentDir : options.generateOut);
    if (!errors.empty()) return report(errors);
    std::cout << (options.generateOut.empty() ? options.contentDir : options.generateOut)
              << ": levels written from their plans\n";
    return 0;
}

}  // namespace popshot::app
