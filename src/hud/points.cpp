/*
 * Runs a label through one showing: show() sets its value and place, add() raises the value, and
 * both start a one-second timer job that fades the label and at its end calls hide(), which gives
 * it back to the pool. The fade overwrites the text's alpha, so showValue() has to restore it each
 * time.
 */
#include "src/hud/points.h"
#include <memory>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "src/hud/points_pool.h"
#include "src/timing/timer.h"

namespace popshot {

namespace {
// The last part of its second in which a label fades out.
constexpr float FADE_SECONDS = 0.3f;
}  // namespace

std::string anglesText(engine::Vec3 angles) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", angles.x, angles.y, angles.z);
    return buf;
}

void Points::show(engine::Vec3 startPosition, int value_, engine::Vec3 pointsEulerAngles) {
    value = value_;
    // Kept so that the job started by a later add() compares against the same angles.
    shownAngles = pointsEulerAngles;
    showValue();
    gameObject().setActive(true);
    transform().setPosition(startPosition);
    holdOneSecond();
}

void Points::add(int more) {
    value += more;
    showValue();
    holdOneSecond();
}

void Points::showValue() {
    engine::WorldText* l = labelText.get();
    if (!l) return;
    l->text = "+" + std::to_string(value);
    // Read once, before the first fade. A reused label comes back with its alpha faded, and
    // reading that as the opacity would leave it invisible from then on.
    if (!opacity) opacity = l->color.a;
    l->color.a = *opacity;
}

void Points::holdOneSecond() {
    if (!timer) timer = &gameObject().addComponent<orrery::Timer>();
    // Only the latest second counts: a label that grew starts its second again.
    timer->reset();
    engine::Ref<Points> self = this;
    engine::Vec3 angles = shownAngles;
    timer->addJob(std::make_shared<orrery::Timer::TimerJob>(
        [self](float remaining) {
            Points* p = self.get();
            engine::WorldText* l = p ? p->labelText.get() : nullptr;
            // Above 0.3 the clamp holds the full opacity; with 0.15 remaining the label has half
            // of it.
            if (l && p->opacity) l->color.a = *p->opacity * engine::mathf::clamp01(remaining / FADE_SECONDS);
        },
        [self, angles] {
            Points* p = self.get();
            if (!p) return;
            engine::Vec3 now = p->transform().eulerAngles();
            // A label that was turned while on display only causes a warning; it is hidden either
            // way.
            if (!engine::approxEqual(now, angles))
                engine::Log::warning("Points.show() eulerAngles: " + anglesText(now) +
                                     " pointsEulerAngles: " + anglesText(angles));
            p->hide();
        },
        1.0f, false));
    timer->play();
}

void Points::hide() {
    gameObject().setActive(false);
    if (PointsPool::instance) PointsPool::instance->hidePoints(*this);
}

}  // namespace popshot
