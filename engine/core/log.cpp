/*
 * Passes each message to the registered sinks in the order they were added. LogCapture and
 * ConsoleLog are built on this: each registers a lambda in its constructor, keeps the id and
 * removes the sink by that id in its destructor. The list and the id counter are shared by the
 * whole process.
 */
#include "engine/core/log.h"
#include <iostream>
#include <utility>

namespace engine {

namespace {
struct SinkEntry {
    int id;
    Log::Sink sink;
};
// Built on first use, so logging also works while other static objects are being constructed.
std::vector<SinkEntry>& sinks() {
    static std::vector<SinkEntry> s;
    return s;
}
int nextSinkId = 1;
}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::write(LogLevel level, const std::string& text) {
    // A sink may add or remove sinks; walk a copy.
    auto copy = sinks();
    for (auto& s : copy) s.sink(level, text);
}

int Log::addSink(Sink sink) {
    int id = nextSinkId++;
    sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::removeSink(int id) {
    auto& s = sinks();
    // Ids are handed out in rising order, so the first match is the only one; an unknown id
    // changes nothing.
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (it->id == id) {
            s.erase(it);
            return;
        }
    }
}

// The sink holds this object's address, so the object must stay in place while registered.
LogCapture::LogCapture()
    : sink_(Log::addSink([this](LogLevel l, const std::string& t) {
          entries_.push_back({l, t});
      })) {}

LogCapture::~LogCapture() { Log::removeSink(sink_); }

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_) n += e.level == level;
    return n;
}

int LogCapture::count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (const auto& e : entries_) n += e.level == level && e.text.find(text) != std::string::npos;
    return n;
}

ConsoleLog::ConsoleLog(std::ostream& out)
    : sink_(Log::addSink([this, &out](LogLevel level, const std::string& text) {
          if (level == LogLevel::Info) return;
          std::string line = std::string(logLevelName(level)) + ": " + text;
          // The level is part of the remembered line, so the same text can appear once as a
          // warning and once as an error.
          if (!shown_.insert(line).second) return;
          out << line << std::endl;
      })) {}

ConsoleLog::ConsoleLog() : ConsoleLog(std::cerr) {}

ConsoleLog::~ConsoleLog() { Log::removeSink(sink_); }

}  // namespace engine
