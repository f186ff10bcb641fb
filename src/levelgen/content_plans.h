// The plans of a content folder: plans/<Name>.json, one per level, and
// plans/order.json, the level list in play order. The level's scene data
// (levels/<Name>.json) is made from its plan and nothing else.
#pragma once
#include <filesystem>
#include <string>
#include "engine/json/content_error.h"
#include "src/levelgen/level_generator.h"

namespace popshot::levelgen {

inline constexpr const char* PLANS_FOLDER = "plans";
inline constexpr const char* ORDER_FILE = "plans/order.json";

// The figure kinds there are: every prefab under prefabs/enemies/.
FigureKinds readFigureKinds(const std::filesystem::path& content, engine::ContentErrors& errors);

struct Generated {
    engine::ContentErrors errors;  // the plan's faults; nothing is made when there are any
    std::string text;              // the level's scene data, as committed
};

// One plan, given as text: checked, then turned into scene data.
Generated generateFromText(const std::string& planText, const std::string& file, const FigureKinds& kinds);

// Checks every plan and the level list; content without plans/ has none to check.
engine::ContentErrors checkPlans(const std::filesystem::path& content);

// Checks every plan of `content`, then (when all are sound) writes
// levels/<Name>.json for each under `out`.
engine::ContentErrors generateLevels(const std::filesystem::path& content, const std::filesystem::path& out);

}  // namespace popshot::levelgen
