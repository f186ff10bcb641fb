// Game events for the headless trace. The game reports what happened; the
// driver that installed a sink decides where it goes. Without a sink,
// nothing is built.
#pragma once
#include <functional>
#include <string>
#include <nlohmann/json.hpp>

namespace popshot::trace {

using Sink = std::function<void(const std::string& event, const nlohmann::json& fields)>;

void setSink(Sink sink);
bool enabled();
void emit(const std::string& event, const nlohmann::json& fields);

}  // namespace popshot::trace
