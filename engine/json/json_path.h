// Where a value sits in a JSON document, as errors name it:
// jsonKey("objects[0]", "name") -> "objects[0].name"; keys that are not
// plain words are quoted: overrides["Head/Face:Image"].
#pragma once
#include <cstddef>
#include <string>

namespace engine {

std::string jsonKey(const std::string& base, const std::string& key);
std::string jsonIndex(const std::string& base, size_t index);

}  // namespace engine
