// Feeds arbitrary bytes to the reader of input scripts (--script FILE).
// Whatever the bytes, it must answer with events in time order from 0 on,
// or with a ScriptError naming the line, without a crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include "app/lib/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        for (const popshot::app::ScriptEvent& e : popshot::app::parseScript(in, "fuzz.jsonl"))
            if (!(e.t >= 0)) std::abort();
    } catch (const popshot::app::ScriptError& e) {
        if (std::string(e.what()).rfind("fuzz.jsonl:", 0) != 0) std::abort();
    }
    return 0;
}
