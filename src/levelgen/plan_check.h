// Checks a level plan before it is turned into scene data: every fault is
// reported with the plan's file, the JSON path of the value at fault
// ("waves[0].figures[1].colours[2]") and what is wrong, so the editor can
// mark the object and `popshot validate` print the same words.
#pragma once
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include "engine/json/content_error.h"

namespace popshot::levelgen {

// The colours the gun deals, the names a plan paints figures with.
inline const std::set<std::string> BALL_COLOURS = {"Blue", "Green", "Red", "Yellow"};

// A figure's way ends this far ahead of its stop: it must start farther.
constexpr double FIGURE_WAY_END = 1.5;

// `file` is the plan's name in the content folder ("plans/Meadow.json"); the
// plan's name must match it. `figureKinds` are the figure prefabs there are.
engine::ContentErrors checkPlan(const nlohmann::json& plan, const std::string& file,
                                const std::set<std::string>& figureKinds);

// The level list (plans/order.json): {"levels": [names]}, each a plan in `plans`.
engine::ContentErrors checkOrder(const nlohmann::json& order, const std::string& file,
                                 const std::set<std::string>& plans);

// Whether `name` may name a plan: a capital letter, then letters and digits.
bool isPlanName(const std::string& name);

}  // namespace popshot::levelgen
