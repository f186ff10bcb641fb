/*
 * Keeps one sink for the whole program, created empty on first use; emit drops events while it is
 * empty.
 */
#include "src/game/trace.h"

namespace popshot::trace {

namespace {
Sink& sink() {
    static Sink s;
    return s;
}
}  // namespace

void setSink(Sink s) { sink() = std::move(s); }

bool enabled() { return static_cast<bool>(sink()); }

void emit(const std::string& event, const nlohmann::json& fields) {
    if (sink()) sink()(event, fields);
}

}  // namespace popshot::trace
