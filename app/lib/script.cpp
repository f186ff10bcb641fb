/*
 * Reads, plays and writes pointer scripts, one JSON object a line. parseScript checks each line
 * and the order of events, so ScriptPlayer can look only at the front of its queue. ScriptRecorder
 * writes the same fields that parseScript reads. Player and recorder both number frames by the
 * engine's frame count, so both must be called before the frame is stepped for a recording to
 * replay on the same frames.
 */
#include "app/lib/script.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include "engine/core/time.h"

namespace popshot::app {

namespace {
ScriptEvent::Type typeOf(const std::string& name, const std::string& where) {
    if (name == "down") return ScriptEvent::Type::Down;
    if (name == "drag") return ScriptEvent::Type::Drag;
    if (name == "up") return ScriptEvent::Type::Up;
    if (name == "tap") return ScriptEvent::Type::Tap;
    throw ScriptError(where + ": unknown type \"" + name + "\", expected down, drag, up or tap");
}

// Takes whole and fractional numbers alike and narrows them to float. A number in quotes is
// refused.
float numberField(const nlohmann::json& line, const char* key, const std::string& where) {
    auto it = line.find(key);
    if (it == line.end()) throw ScriptError(where + ": missing \"" + key + "\"");
    if (!it->is_number()) throw ScriptError(where + ": \"" + key + "\" must be a number, found " + it->dump());
    return it->get<float>();
}

// A recording gives each event its frame's end time, summed in float, which
// can come out a hair past the game time that a frame with game time
// standing still (the pause panel, an interstitial) then ends at.
bool roundingOnly(const ScriptEvent& before, const ScriptEvent& e) {
    // The allowance grows with time, as float rounding does: after t 50 it is 0.0005, so 49.9996
    // passes and 49.999 does not. Events without a frame get no allowance.
    return before.frame && e.frame && before.t - e.t <= 1e-5f * std::max(1.0f, std::abs(before.t));
}
}  // namespace

// Throws on the first bad line, naming it as source:line.
std::vector<ScriptEvent> parseScript(std::istream& in, const std::string& source) {
    std::vector<ScriptEvent> events;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Counted before blank lines are skipped, so messages give the line number an editor
        // shows.
        ++number;
        std::string where = source + ":" + std::to_string(number);
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        // With exceptions off, bad JSON comes back as a discarded value, which the next test turns
        // into a ScriptError with its place.
        nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded()) throw ScriptError(where + ": not valid JSON");
        if (!line.is_object()) throw ScriptError(where + ": expected an object");
        auto type = line.find("type");
        if (type == line.end() || !type->is_string()) throw ScriptError(where + ": missing \"type\" text");
        ScriptEvent e;
        e.type = typeOf(type->get<std::string>(), where);
        e.t = numberField(line, "t", where);
        e.position = {numberField(line, "x", where), numberField(line, "y", where)};
        if (e.t < 0) throw ScriptError(where + ": \"t\" must not be negative");
        if (auto frame = line.find("frame"); frame != line.end()) {
            if (!frame->is_number_integer() || frame->get<int64_t>() < 0)
                throw ScriptError(where + ": \"frame\" must be a whole number from 0, found " + frame->dump());
            e.frame = frame->get<int64_t>();
            // Compared only when the event before has a frame too; equal frames are fine, as
            // several events can share one.
            if (!events.empty() && events.back().frame && *e.frame < *events.back().frame)
                throw ScriptError(where + ": events must be in frame order (frame " + std::to_string(*e.frame) +
                                  " after " + std::to_string(*events.back().frame) + ")");
        }
        if (!events.empty() && e.t < events.back().t && !roundingOnly(events.back(), e))
            throw ScriptError(where + ": events must be in time order (t " + std::to_string(e.t) + " after " +
                              std::to_string(events.back().t) + ")");
        events.push_back(e);
    }
    return events;
}

std::vector<ScriptEvent> loadScript(const std::string& path) {
    std::error_code ignored;
    // Opening a folder as a file can succeed on Linux and would then read as an empty script. The
    // error_code form does not throw, so a missing path falls through to the test below.
    if (std::filesystem::is_directory(path, ignored)) throw ScriptError(path + ": is a folder, not a script");
    std::ifstream in(path);
    if (!in) throw ScriptError(path + ": cannot read the script");
    return parseScript(in, path);
}

// Sends the input due in the coming frame to the UI and appends the same input to sent, in the
// same order.
void ScriptPlayer::feed(engine::UiSystem& ui, float frameEnd, std::vector<engine::PointerInput>& sent) {
    // The number of frames stepped so far is the number of the coming one.
    const int64_t frame = engine::Time::frameCount();
    auto send = [&](const engine::PointerInput& p) {
        ui.push(p);
        sent.push_back(p);
    };
    // Releases of the last call's taps go out before anything new, so a tap's press and release
    // fall in different frames.
    for (auto& up : pendingUps_) send(up);
    pendingUps_.clear();
    using engine::PointerInput;
    // An event must be due by time and by frame. While game time stands still, events recorded at
    // frames 120 and 130 can share t 2.0, and time alone would send both at frame 120. An event
    // without a frame counts as frame 0 and goes by time only.
    while (!events_.empty() && events_.front().t <= frameEnd && events_.front().frame.value_or(0) <= frame) {
        const ScriptEvent& e = events_.front();
        switch (e.type) {
            case ScriptEvent::Type::Down: send({PointerInput::Type::Down, e.position}); break;
            case ScriptEvent::Type::Drag: send({PointerInput::Type::Move, e.position}); break;
            case ScriptEvent::Type::Up: send({PointerInput::Type::Up, e.position}); break;
            case ScriptEvent::Type::Tap:
                send({PointerInput::Type::Down, e.position});
                pendingUps_.push_back({PointerInput::Type::Up, e.position});
                break;
        }
        // Popped last, since e refers to the front element.
        events_.pop_front();
    }
}

// Empties an existing file at once, before any input is recorded.
ScriptRecorder::ScriptRecorder(const std::string& path) : out_(path, std::ios::trunc) {
    if (!out_) throw std::runtime_error("cannot write the recording '" + path + "'");
}

// There is no tap here: a played tap reaches the recorder as a down and, a frame later, an up.
void ScriptRecorder::record(float t, const engine::PointerInput& input) {
    const int64_t frame = engine::Time::frameCount();
    const char* type = input.type == engine::PointerInput::Type::Down   ? "down"
                       : input.type == engine::PointerInput::Type::Move ? "drag"
                                                                        : "up";
    // The longest line these formats give stays under 120 characters, so nothing is cut.
    char line[160];
    // Nine significant digits give the float back exactly.
    std::snprintf(line, sizeof line, "{\"t\": %.9g, \"frame\": %lld, \"type\": \"%s\", \"x\": %.9g, \"y\": %.9g}\n",
                  static_cast<double>(t), static_cast<long long>(frame), type, static_cast<double>(input.position.x),
                  static_cast<double>(input.position.y));
    out_ << line;
    // Flushed for each event, so a run that crashes still leaves the input that led up to it.
    out_.flush();
}

}  // namespace popshot::app
