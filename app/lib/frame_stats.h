// Frame-time figures of a headless run (`--stats`): the wall time of each
// frame's logic and physics, and of each level change (the frame that
// starts a level and the frame after it).
#pragma once
#include <string>
#include <vector>

namespace popshot::app {

class FrameStats {
public:
    void onEvent(const std::string& event);
    // After each frame, with the time it took.
    void frame(double milliseconds);
    // One line: frames, median, 99th percentile and maximum of the frame
    // time, and the slowest level change.
    std::string report() const;

private:
    std::vector<double> frames_;
    bool levelStarted_ = false;  // during the frame being timed
    bool changeOpen_ = false;    // the last frame started a level
    double changeSoFar_ = 0;
    double slowestChange_ = 0;
};

}  // namespace popshot::app
