#include "engine/serial/validate.h"
#include <iostream>
#include "app/lib/drivers.h"
#include "app/lib/runtime.h"
#include "src/game/registration.h"
#include "src/levelgen/content_plans.h"

namespace popshot::app {

namespace {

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
    if (errors.empty()) errors = levelgen::checkPlans(options.contentDir);
    if (errors.empty()) {
        std::cout << options.contentDir << ": all content is valid\n";
        return 0;
    }
    return report(errors);
}

int runGenerate(const Options& options) {
    engine::ContentErrors errors = levelgen::generateLevels(options.contentDir);
    if (!errors.empty()) return report(errors);
    std::cout << options.contentDir << ": levels written from their plans\n";
    return 0;
}

}  // namespace popshot::app
