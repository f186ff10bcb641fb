/*
 * Checks the content folder against the registered component types and asset loaders, and returns
 * 0 when it is valid or 1 after printing the errors.
 */
#include "engine/serial/validate.h"
#include <iostream>
#include "app/lib/drivers.h"
#include "app/lib/runtime.h"
#include "src/game/registration.h"

namespace popshot::app {

int runValidate(const Options& options) {
    engine::serial::ComponentRegistry components;
    engine::serial::AssetLoaders assets;
    registerContentTypes(components, assets);
    engine::ContentErrors errors = engine::serial::validateContent(components, assets, options.contentDir);
    if (errors.empty()) {
        std::cout << options.contentDir << ": all content is valid\n";
        return 0;
    }
    std::string text = engine::toString(errors);
    std::cerr << text;
    // empty() is tested first because back() on an empty string is undefined.
    if (text.empty() || text.back() != '\n') std::cerr << '\n';
    return 1;
}

}  // namespace popshot::app
