/*
 * Forwards game events as JSON to the one installed sink; setSink replaces it, and emit converts
 * the fields and calls it.
 */
#include "src/trace/trace.h"
#include "src/trace/trace_sink.h"

namespace popshot::trace {

namespace {

Sink& sink() {
    static Sink s;
    return s;
}

// A text is copied into a string, so the JSON outlives the caller's view.
nlohmann::json toJson(const Value& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>)
                return std::string(v);
            else
                return v;
        },
        value.data());
}

}  // namespace

void setSink(Sink s) { sink() = std::move(s); }

void emit(std::string_view event, std::initializer_list<Field> fields) {
    if (!sink()) return;
    // A plain object keeps its keys sorted: the trace lists them by name.
    nlohmann::json object = nlohmann::json::object();
    // emplace keeps the first value when a name repeats.
    for (const Field& f : fields) object.emplace(std::string(f.name), toJson(f.value));
    sink()(std::string(event), nlohmann::ordered_json(object));
}

}  // namespace popshot::trace
