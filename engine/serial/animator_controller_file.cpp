/*
 * Reads a controller's text and parses it; a failed read returns early with its errors.
 */
#include "engine/serial/animator_controller_file.h"

namespace engine::serial {

ControllerLoad readAnimatorController(const ContentDir& content, const std::string& name) {
    ControllerLoad result;
    auto text = content.read(name, result.errors);
    if (!text) return result;
    return parseAnimatorController(*text, name);
}

}  // namespace engine::serial
