/*
 * Collects frame times and pairs each level's starting frame with the next one; onEvent must hear
 * of the start before frame() is called for that frame.
 */
#include "app/lib/frame_stats.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace popshot::app {

// Game::startLevel reports the game's start in the frame it runs.
void FrameStats::onEvent(const std::string& event) {
    if (event == "game_started") levelStarted_ = true;
}

void FrameStats::frame(double milliseconds) {
    // The first frame loads the scene as well: no level change to compare.
    bool first = frames_.empty();
    frames_.push_back(milliseconds);
    // Closing comes before opening, so a frame can end one change and begin another. A 40 ms start
    // followed by a 12 ms frame counts as 52.
    if (changeOpen_) {
        slowestChange_ = std::max(slowestChange_, changeSoFar_ + milliseconds);
        changeOpen_ = false;
    }
    if (levelStarted_ && !first) {
        changeOpen_ = true;
        changeSoFar_ = milliseconds;
    }
    levelStarted_ = false;
}

std::string FrameStats::report() const {
    std::vector<double> sorted = frames_;
    std::sort(sorted.begin(), sorted.end());
    auto rank = [&](double share) {
        if (sorted.empty()) return 0.0;
        // Nearest rank, counted from 1: for 150 frames the 99th percentile is ceil(148.5) = 149,
        // index 148.
        auto at = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
        return sorted[std::clamp<size_t>(at, 1, sorted.size()) - 1];
    };
    char line[200];
    std::snprintf(line, sizeof line,
                  "frames %zu  frame ms median %.3f  p99 %.3f  max %.3f  slowest level change ms %.3f\n", sorted.size(),
                  rank(0.5), rank(0.99), sorted.empty() ? 0.0 : sorted.back(), slowestChange_);
    return line;
}

}  // namespace popshot::app
