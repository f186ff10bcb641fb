// Where an object sits in its scene, for messages.
#pragma once
#include <string>
#include "engine/core/transform.h"

namespace orrery::Utils {

// " > " and the object's name, then the same for each ancestor up to the
// root: " > Head > Enemy > Board".
std::string GetFullPath(const engine::Transform& t);

}  // namespace orrery::Utils
