/*
 * Glides the bar to each new progress value with a 0.25 second timer job. The job draws through
 * show(), which also records the fraction drawn, so a value that arrives in mid-glide starts from
 * where the bar stands. The timer is added in awake(), and setProgress() logs an error and does
 * nothing before that.
 */
#include "src/hud/waves_progress_bar.h"
#include <algorithm>
#include <memory>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "src/game/game.h"
#include "src/timing/timer.h"
#include "src/trace/trace.h"

namespace popshot {

void WavesProgressBar::awake() {
    timer = &gameObject().addComponent<orrery::Timer>();
    lastPercent = 0;
}

void WavesProgressBar::show(float fraction) {
    lastPercent = fraction;
    // Only the width is clamped: with a barMaxWidth of 200, a fraction of 0.5 gives 100 and one of
    // 1.2 gives 200.
    if (auto* b = bar.get()) b->sizeDelta.x = barMaxWidth * std::clamp(fraction, 0.0f, 1.0f);
}

void WavesProgressBar::reset() {
    show(0);
    Game* game = Game::instance.get();
    if (auto* t = startLevelText.get()) t->text = game ? game->levelNumberText() : "1";
    if (auto* t = endLevelText.get()) t->text = game ? game->levelNumberText(1) : "2";
}

void WavesProgressBar::setProgress(float normalizedPercent) {
    if (!timer) {
        engine::Log::error("WavesProgressBar.setProgress() on " + gameObject().name() + " before awake: ignored");
        return;
    }
    float target = std::clamp(normalizedPercent, 0.0f, 1.0f);
    float start = lastPercent;
    trace::emit("progress", {{"fraction", target}});
    timer->reset();
    engine::Ref<WavesProgressBar> self = this;
    timer->addJob(std::make_shared<orrery::Timer::TimerJob>(
        [self, start, target](float remaining) {
            // Going from 0.2 to 0.6, a remaining of 0.5 draws 0.4. The closing callback then sets
            // the exact target.
            if (auto* b = self.get()) b->show(start + (target - start) * (1 - remaining));
        },
        [self, target] {
            if (auto* b = self.get()) b->show(target);
        },
        0.25f, false));
    timer->play();
}

}  // namespace popshot
