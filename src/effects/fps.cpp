/*
 * Frames are counted from startTime; once a second has passed, update() shows the count and
 * averages it with up to 19 earlier ones. At checks more than ten seconds apart, that average may
 * lower the target frame rate, and the changedFrameRate flags record the steps already taken.
 * Counting begins with onStart(), as counter is -1 until then.
 */
#include "src/effects/fps.h"
#include <numeric>
#include <string>
#include "engine/core/time.h"

namespace popshot {

void FPS::awake() { awakeTime = engine::Time::time(); }

void FPS::onStart() {
    startTime = engine::Time::time();
    counter = 0;
    history.clear();
    engine::Application::setTargetFrameRate(60);
}

void FPS::setFPSAutoChange(bool flag) {
    isFPSAutoChange = flag;
    if (!flag) force60fps();
}

void FPS::reset() {
    startTime = engine::Time::time();
    counter = 0;
    history.clear();
    force60fps();
}

void FPS::force60fps() {
    engine::Application::setTargetFrameRate(60);
    // With the flags cleared, the lowering can begin again at 30.
    changedFrameRate20 = changedFrameRate25 = changedFrameRate30 = false;
}

void FPS::force30fps() {
    engine::Application::setTargetFrameRate(30);
    changedFrameRate30 = true;
}

void FPS::force25fps() {
    engine::Application::setTargetFrameRate(25);
    changedFrameRate25 = true;
}

void FPS::force20fps() {
    engine::Application::setTargetFrameRate(20);
    changedFrameRate20 = true;
}

void FPS::update() {
    if (counter < 0) return;
    float now = engine::Time::time();
    if (now - startTime < 1) {
        counter += 1;
        return;
    }
    if (auto* label = fpsCounter.get()) label->text = std::to_string(counter);
    history.push_back(counter);
    if (history.size() > 20) history.erase(history.begin());
    int average = std::accumulate(history.begin(), history.end(), 0) / static_cast<int>(history.size());
    if (auto* label = fpsAvgCounter.get()) label->text = std::to_string(average);
    if (now > awakeTime + 10) {
        awakeTime = now;
        if (isFPSAutoChange) {
            int shown = average;
            if (auto* label = fpsAvgCounter.get()) {
                try {
                    shown = std::stoi(label->text);
                } catch (const std::exception&) {
                    shown = average;
                }
            }
            // One step at most per check: an average that stays at 14 gives 30 now, 25 at the next
            // check and 20 at the one after.
            if (!changedFrameRate30 && shown <= 25)
                force30fps();
            else if (!changedFrameRate25 && shown <= 20)
                force25fps();
            else if (!changedFrameRate20 && shown <= 15)
                force20fps();
        }
    }
    // The frame that closes a window is not counted, so a steady 60 frames a second shows about
    // 59.
    counter = 0;
    startTime = now;
}

}  // namespace popshot
