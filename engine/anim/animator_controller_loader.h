// Reads animator controllers from `*.controller.json` files:
//
//   { "parameters": { "speed": {"type": "float", "default": 1}, "Hit": {"type": "trigger"} },
//     "clips": { "Walking": { "length": 1, "loop": true, "rootMotion": [0, 0, 0],
//                  "tracks": [ {"part": "LeftLeg", "rotation": [{"time": 0, "value": [-25, 0, 0]}, ...]} ] } },
//     "states": { "Walking": {"clip": "Walking", "speed": 1, "speedParameter": "speed"} },
//     "defaultState": "Walking",
//     "transitions": [ {"from": "*", "to": "Hit", "trigger": "Hit"},
//                      {"from": ["Idle1"], "to": "Idle2", "when": {"parameter": "idleIndex", "equals": 2}},
//                      {"from": "Hit", "to": "Walking", "exitTime": true} ] }
//
// "from" is "*" (any state), a state or a list of states. A track moves one
// part by any of "position", "rotation" and "scale" keys.
#pragma once
#include <string>
#include "engine/anim/animator.h"
#include "engine/json/content_error.h"
#include "engine/json/json_text.h"

namespace engine {

struct ControllerLoad {
    AnimatorControllerPtr controller;  // null when there are errors
    ContentErrors errors;
};

// `file` names the source in errors and gives the controller its name.
ControllerLoad parseAnimatorController(const std::string& text, const std::string& file);
// From a document already parsed (the content loader reads its files
// through its content directory).
ControllerLoad buildAnimatorController(const Json& root, const std::string& file);

}  // namespace engine
