// Turns a level plan (content/plans/<Name>.json) into the level's scene
// data (content/levels/<Name>.json): the player and its route, the road
// and the grass, each wave's figures with their ways to the player, the
// barrels and walls, the finish stage and the scenery.
//
// A plan places everything in the frame of a stop: x to the right, z
// ahead. The route starts at the origin facing +z; each stop is
// [turn, length]: turn that many degrees (right is positive) at the
// previous stop and walk that far. It ends 12 units past the last stop.
#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "src/levelgen/scene_text.h"

namespace popshot::levelgen {

// One ball of a figure prefab: its path from the figure's root
// ("Body/Head/h0"), the part it belongs to ("Head") and whether it carries
// the face.
struct FigureBall {
    std::string path;
    std::string part;
    bool face = false;
};

// The parts a figure is painted by, in the order a plan's colours name them.
inline const std::vector<std::string> FIGURE_PARTS = {"Body", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"};

// The balls of a figure prefab (the file's JSON), part by part in the order
// of FIGURE_PARTS, each part in the prefab's order. A ball under a part
// not in that list is left unpainted.
std::vector<FigureBall> figureBalls(const nlohmann::json& prefab);

using FigureKinds = std::map<std::string, std::vector<FigureBall>>;

// The level's scene data. The plan must have passed checkPlan with these kinds.
Scene generateLevel(const nlohmann::json& plan, const FigureKinds& kinds);

}  // namespace popshot::levelgen
