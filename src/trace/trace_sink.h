// The driver's side of the trace: where the game's events go, as JSON.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace popshot::trace {

// `fields` holds the event's values by name, in the order of the names.
using Sink = std::function<void(const std::string& event, const nlohmann::ordered_json& fields)>;

void setSink(Sink sink);

}  // namespace popshot::trace
