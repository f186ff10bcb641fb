// Scripted pointer input: JSON lines in time order,
//     {"t": 0.5, "type": "tap", "x": 540, "y": 960}
// with types down, drag, up and tap (a press, and a release at the same
// point on the next frame). Positions are screen pixels, origin lower-left.
// An optional "frame" holds an event back until that frame: game time stands
// still while an interstitial is up, so recordings name the frame too.
#pragma once
#include <deque>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/ui/pointer_input.h"
#include "engine/ui/ui_system.h"

namespace popshot::app {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ScriptEvent {
    enum class Type { Down, Drag, Up, Tap };
    float t = 0;
    std::optional<int64_t> frame;
    Type type = Type::Tap;
    engine::Vec2 position;
};

// Throws ScriptError naming the source, the line and what is wrong.
std::vector<ScriptEvent> parseScript(std::istream& in, const std::string& source);
std::vector<ScriptEvent> loadScript(const std::string& path);

// Hands each event to the UI system in the frame its time falls in.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(events.begin(), events.end()) {}
    // Before a frame that ends at game time `frameEnd`.
    void feed(engine::UiSystem& ui, float frameEnd, std::vector<engine::PointerInput>& sent);
    bool done() const { return events_.empty() && pendingUps_.empty(); }

private:
    std::deque<ScriptEvent> events_;
    std::vector<engine::PointerInput> pendingUps_;
};

// Writes the input that reached the game as a script that replays it.
class ScriptRecorder {
public:
    // Throws std::runtime_error when the file cannot be opened.
    explicit ScriptRecorder(const std::string& path);
    // Before the frame that ends at game time `t`.
    void record(float t, const engine::PointerInput& input);

private:
    std::ofstream out_;
};

}  // namespace popshot::app
