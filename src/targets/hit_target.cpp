/*
 * Climbs the transform parents to find which target answers for an object or holds a ball, and
 * adds a stuck ball to the lists of its neighbour.
 */
#include "src/targets/hit_target.h"
#include "engine/core/game_object.h"
#include "src/targets/ball.h"

namespace popshot {

HitTarget* hitTargetAbove(const engine::GameObject& object) { return object.getComponentInParent<HitTarget>(); }

engine::Component* figureHolding(const Ball& ball) {
    for (const engine::Transform* t = &ball.transform(); t; t = t->parent()) {
        const engine::GameObject& o = t->gameObject();
        // An inactive ancestor is passed over, but the climb goes on above it.
        if (!o.activeInHierarchy()) continue;
        for (const auto& c : o.components())
            if (auto* target = engine::componentAs<HitTarget>(c.get()); target && target->holdsBalls()) return c.get();
    }
    return nullptr;
}

void joinList(std::vector<engine::Ref<Ball>>& list, const Ball& touched, Ball& fired) {
    bool hasTouched = false, hasFired = false;
    for (auto& r : list) {
        hasTouched |= r.get() == &touched;
        hasFired |= r.get() == &fired;
    }
    // With touched A, {A, B} becomes {A, B, fired}; a repeated call, or a list without A, changes
    // nothing.
    if (hasTouched && !hasFired) list.emplace_back(&fired);
}

}  // namespace popshot
