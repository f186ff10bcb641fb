// Feeds arbitrary bytes to the reader of the store's text. Whatever the
// bytes, it must answer with values or with what is wrong, and values it
// reads must come back the same through writing and reading again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include "engine/storage/int_store_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::IntValues values;
    const std::string problem = engine::parseIntStore("fuzz", text, values);
    if (!problem.empty()) {
        if (!values.empty()) std::abort();
        return 0;
    }
    engine::IntValues again;
    if (!engine::parseIntStore("fuzz", engine::formatIntStore("fuzz", values), again).empty() || again != values)
        std::abort();
    return 0;
}
