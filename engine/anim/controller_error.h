// One problem found in a controller file: the file, where in its JSON, and
// what was expected against what was found.
#pragma once
#include <string>
#include <vector>

namespace engine {

struct ControllerError {
    std::string file;      // "content/anim/enemy.controller.json"
    std::string jsonPath;  // "clips.Walking.tracks[0].rotation[2].time"; empty for the whole file
    std::string message;   // "expected a number of seconds, found a string "one""

    std::string toString() const;
};

using ControllerErrors = std::vector<ControllerError>;

}  // namespace engine
