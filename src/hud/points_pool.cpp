#include "src/hud/points_pool.h"
#include <algorithm>
#include <cmath>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace popshot {

void PointsPool::awake() {
    instance = this;
    for (Points* p : gameObject().getComponentsInChildren<Points>(true)) availablePoints.emplace_back(p);
}

void PointsPool::onDestroy() {
    if (instance == this) instance = nullptr;
}

void PointsPool::showPoints(engine::Vec3 startPosition, int value, engine::Vec3 pointsEulerAngles) {
    Points* label = nullptr;
    if (availablePoints.empty()) {
        Points* prefab = pointsPrefab.get();
        if (!prefab) return;
        engine::GameObject& copy = scene().instantiate(prefab->gameObject());
        copy.transform().setParent(&transform(), true);
        label = copy.getComponent<Points>();
    } else {
        label = availablePoints.back().get();
        availablePoints.pop_back();
    }
    if (!label) return;
    engine::WorldText* text = label->labelText.get();
    startPosition = freePlace(startPosition, text ? text->size : 0.0f);
    busyPoints.emplace_back(label);
    label->transform().setEulerAngles(pointsEulerAngles);
    engine::Vec3 readBack = label->transform().eulerAngles();
    if (!engine::approxEqual(readBack, pointsEulerAngles))
        engine::Log::warning("PointsPool.showPoints() eulerAngles: " + anglesText(readBack) +
                             " pointsEulerAngles: " + anglesText(pointsEulerAngles));
    label->show(startPosition, value, pointsEulerAngles);
}

engine::Vec3 PointsPool::freePlace(engine::Vec3 at, float lineHeight) const {
    if (lineHeight <= 0) return at;
    // Each pass lifts past one label, so as many passes as labels suffice.
    for (size_t pass = 0; pass <= busyPoints.size(); ++pass) {
        bool moved = false;
        for (const auto& busy : busyPoints) {
            const Points* p = busy.get();
            if (!p) continue;
            engine::Vec3 other = p->transform().position();
            bool overlaps = std::abs(other.x - at.x) < 1.5f * lineHeight && std::abs(other.z - at.z) < 1.5f * lineHeight &&
                            std::abs(other.y - at.y) < lineHeight;
            if (!overlaps) continue;
            at.y = other.y + lineHeight;
            moved = true;
        }
        if (!moved) break;
    }
    return at;
}

void PointsPool::hidePoints(Points& points) {
    availablePoints.emplace_back(&points);
    auto it = std::find_if(busyPoints.begin(), busyPoints.end(), [&](auto& r) { return r.get() == &points; });
    if (it != busyPoints.end()) busyPoints.erase(it);
}

}  // namespace popshot
