/*
 * Joins the parts as "file: path: message", leaving out an empty path.
 */
#include "engine/anim/controller_error.h"

namespace engine {

std::string ControllerError::toString() const {
    std::string out = file;
    if (!jsonPath.empty()) out += ": " + jsonPath;
    return out + ": " + message;
}

}  // namespace engine
