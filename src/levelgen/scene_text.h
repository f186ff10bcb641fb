// The text form of generated scene data, as it is committed under
// content/levels: one space of indent per level, ", " and ": " separators,
// ASCII only, and numbers as the shortest text that reads back the same
// (a whole float keeps its ".0", so integers and floats stay apart).
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace popshot::levelgen {

using Scene = nlohmann::ordered_json;

std::string sceneText(const Scene& value);

// The shortest text that reads back as `v`: fixed notation from 1e-4 up to
// 1e16, scientific ("1e-05", "2.5e+16") outside.
std::string numberText(double v);

}  // namespace popshot::levelgen
