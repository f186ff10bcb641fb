/*
 * Turns each event into one prefixed JSON line on standard output or in a file. The constructor
 * picks the stream once, and write() goes through out_ either way.
 */
#include "app/lib/trace_writer.h"
#include <iostream>
#include <stdexcept>
#include "engine/core/time.h"

namespace popshot::app {

TraceWriter::TraceWriter(const std::string& path, std::string linePrefix) : linePrefix_(std::move(linePrefix)) {
    if (path == "-") {
        out_ = &std::cout;
        return;
    }
    file_ = std::make_unique<std::ofstream>(path, std::ios::trunc);
    if (!*file_) throw std::runtime_error("cannot write the trace file '" + path + "'");
    out_ = file_.get();
}

void TraceWriter::write(const std::string& event, const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line;
    line["t"] = engine::Time::time();
    // Clamped at 0, so frame counts 0 and 1 both give frame 0.
    line["frame"] = std::max<int64_t>(engine::Time::frameCount() - 1, 0);
    line["event"] = event;
    for (const auto& [key, value] : fields.items()) line[key] = value;
    *out_ << linePrefix_ << line.dump() << '\n';
    out_->flush();
}

}  // namespace popshot::app
