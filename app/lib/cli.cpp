#include "app/lib/cli.h"
#include <iostream>
#include <string>
#include <vector>
#include "app/lib/drivers.h"
#include "app/lib/options.h"
#include "app/lib/runtime.h"
#include "app/lib/script.h"

namespace popshot::app {

int run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        Options options = parseOptions(args);
        switch (options.mode) {
            case Options::Mode::Validate: return runValidate(options);
            case Options::Mode::Headless: return runHeadless(options);
            case Options::Mode::Window: return runWindowed(options);
        }
    } catch (const UsageError& e) {
        if (std::string(e.what()) == "help") {
            std::cout << USAGE;
            return 0;
        }
        std::cerr << "popshot: " << e.what() << '\n' << USAGE;
        return 2;
    } catch (const ContentFailure& e) {
        std::cerr << "popshot: the content is not valid:\n" << e.what() << '\n';
        return 1;
    } catch (const ScriptError& e) {
        std::cerr << "popshot: " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "popshot: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace popshot::app
