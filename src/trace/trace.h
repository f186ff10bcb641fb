// Game events for the headless trace. The game reports what happened as a
// few named values; the driver that installed a sink (trace_sink.h) gets
// them as JSON. Without a sink, nothing is built: the fields only view the
// caller's values for the length of the emit call.
#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace popshot::trace {

// One value of an event: none (null), a flag, a whole number, a number or
// a text. A text is a view: it lives no longer than the caller's string.
class Value {
public:
    using Data = std::variant<std::nullptr_t, bool, int64_t, double, std::string_view>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool flag) : data_(flag) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) Value(I number) : data_(static_cast<int64_t>(number)) {}
    template <std::floating_point F>
    Value(F number) : data_(static_cast<double>(number)) {}
    Value(const char* text) : data_(std::string_view(text)) {}
    Value(const std::string& text) : data_(std::string_view(text)) {}

    const Data& data() const { return data_; }

private:
    Data data_;
};

struct Field {
    std::string_view name;
    Value value;
};

void emit(std::string_view event, std::initializer_list<Field> fields);

}  // namespace popshot::trace
