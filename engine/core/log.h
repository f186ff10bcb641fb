// The engine log: information, warning and error lines, sent to sinks.
// The executable shows warnings and errors with ConsoleLog; tests capture
// lines with LogCapture.
#pragma once
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static void info(const std::string& text) { write(LogLevel::Info, text); }
    static void warning(const std::string& text) { write(LogLevel::Warning, text); }
    static void error(const std::string& text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, const std::string& text);
    static int addSink(Sink sink);
    static void removeSink(int id);
};

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Collects every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<LogEntry>& entries() const { return entries_; }
    int count(LogLevel level) const;
    // Number of lines of this level that contain `text`.
    int count(LogLevel level, std::string_view text) const;
    void clear() { entries_.clear(); }

private:
    int sink_;
    std::vector<LogEntry> entries_;
};

// While it lives, writes each warning and error to `out` (standard error
// by default) as one line, "warning: <text>". A line already written is not
// written again, so a warning raised every frame shows once.
class ConsoleLog {
public:
    explicit ConsoleLog(std::ostream& out);
    ConsoleLog();
    ~ConsoleLog();
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

private:
    int sink_;
    std::set<std::string> shown_;
};

}  // namespace engine
