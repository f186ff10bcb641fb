// Feeds arbitrary bytes to the animator-controller reader. Whatever the
// bytes, it must answer with a controller or with errors that say where,
// never both and never neither, without a crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "engine/anim/animator_controller_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ControllerLoad load = engine::parseAnimatorController(
        std::string(reinterpret_cast<const char*>(data), size), "anim/fuzz.controller.json");
    if (static_cast<bool>(load.controller) == !load.errors.empty()) std::abort();
    for (const auto& e : load.errors) (void)e.toString();
    return 0;
}
