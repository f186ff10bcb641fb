// Writes the headless trace: one JSON object a line with the game time, the
// frame number and the event, then the event's own fields.
#pragma once
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace popshot::app {

class TraceWriter {
public:
    // "-" writes to standard output. Every line starts with `linePrefix`.
    // Throws std::runtime_error when the file cannot be opened.
    explicit TraceWriter(const std::string& path, std::string linePrefix = "");
    void write(const std::string& event, const nlohmann::ordered_json& fields);

private:
    std::unique_ptr<std::ofstream> file_;
    std::ostream* out_;
    std::string linePrefix_;
};

}  // namespace popshot::app
