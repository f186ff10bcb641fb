#include "src/hud/points.h"
#include <memory>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "src/hud/points_pool.h"
#include "src/timing/timer.h"

namespace popshot {

std::string anglesText(engine::Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return buf;
}

void Points::show(engine::Vec3 startPosition, int value, engine::Vec3 pointsEulerAngles) {
    if (auto* l = labelText.get()) l->text = "+" + std::to_string(value);
    gameObject().setActive(true);
    transform().setPosition(startPosition);
    if (!timer) timer = &gameObject().addComponent<orrery::Timer>();
    engine::Ref<Points> self = this;
    timer->addJob(std::make_shared<orrery::Timer::TimerJob>(
        [self, pointsEulerAngles] {
            Points* p = self.get();
            if (!p) return;
            engine::Vec3 now = p->transform().eulerAngles();
            if (!engine::approxEqual(now, pointsEulerAngles))
                engine::Log::warning("Points.show() eulerAngles: " + anglesText(now) +
                                     " pointsEulerAngles: " + anglesText(pointsEulerAngles));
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
