#include "src/hud/points_pool.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace popshot {

namespace {

// Labels closer than this many of their line heights on screen count as
// touching, so that two labels always show a gap.
constexpr float GAP = 0.15f;

struct Placement {
    engine::Vec3 centre;
    engine::Quat rotation;
};

// Where a label of `text` would stand on screen, as the camera films it:
// the bounding box of its corners, grown by the gap. Empty (zero size) when
// there is no camera or the label is behind it.
engine::Rect screenArea(const engine::Camera* camera, const engine::WorldText& style, const std::string& text,
                        const Placement& at) {
    if (!camera) return {};
    engine::Vec2 half = engine::WorldText::halfExtentOf(text, style.size);
    engine::Vec3 right = at.rotation * engine::Vec3::right() * half.x;
    engine::Vec3 up = at.rotation * engine::Vec3::up() * half.y;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            engine::Vec3 p = camera->worldToScreenPoint(at.centre + right * sx + up * sy);
            if (p.z <= 0) return {};
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    float gap = 0.5f * GAP * (y1 - y0);
    return {x0 - gap, y0 - gap, x1 - x0 + 2 * gap, y1 - y0 + 2 * gap};
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    if (a.width <= 0 || b.width <= 0) return false;
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Placement placementOf(const Points& p) { return {p.transform().position(), p.transform().rotation()}; }

std::string labelOf(int value) { return "+" + std::to_string(value); }

}  // namespace

void PointsPool::awake() {
    instance = this;
    for (Points* p : gameObject().getComponentsInChildren<Points>(true)) availablePoints.emplace_back(p);
}

void PointsPool::onDestroy() {
    if (instance == this) instance = nullptr;
}

void PointsPool::showPoints(engine::Vec3 startPosition, int value, engine::Vec3 pointsEulerAngles) {
    // The label stands on the ball's centre rather than across it, clear of
    // the ground under a figure's feet.
    const Points* prefab = pointsPrefab.get();
    const engine::WorldText* style = prefab ? prefab->labelText.get() : nullptr;
    if (style) startPosition.y += style->halfExtent().y;
    if (style) {
        Placement at{startPosition, engine::Quat::euler(pointsEulerAngles)};
        engine::Rect area = screenArea(engine::Camera::main(scene()), *style, labelOf(value), at);
        if (Points* near = touching(area, nullptr)) {
            near->add(value);
            absorbNeighbours(*near);
            return;
        }
    }
    Points* label = nullptr;
    if (availablePoints.empty()) {
        if (!prefab) return;
        engine::GameObject& copy = scene().instantiate(prefab->gameObject());
        copy.transform().setParent(&transform(), true);
        label = copy.getComponent<Points>();
    } else {
        label = availablePoints.back().get();
        availablePoints.pop_back();
    }
    if (!label) return;
    busyPoints.emplace_back(label);
    label->transform().setEulerAngles(pointsEulerAngles);
    engine::Vec3 readBack = label->transform().eulerAngles();
    if (!engine::approxEqual(readBack, pointsEulerAngles))
        engine::Log::warning("PointsPool.showPoints() eulerAngles: " + anglesText(readBack) +
                             " pointsEulerAngles: " + anglesText(pointsEulerAngles));
    label->show(startPosition, value, pointsEulerAngles);
}

Points* PointsPool::touching(const engine::Rect& area, const Points* except) const {
    const engine::Camera* camera = engine::Camera::main(scene());
    for (const auto& busy : busyPoints) {
        Points* p = busy.get();
        const engine::WorldText* text = p ? p->labelText.get() : nullptr;
        if (!text || p == except) continue;
        if (overlap(area, screenArea(camera, *text, text->text, placementOf(*p)))) return p;
    }
    return nullptr;
}

void PointsPool::absorbNeighbours(Points& grown) {
    const engine::Camera* camera = engine::Camera::main(scene());
    // Each pass takes in one label, so the loop ends with the labels.
    while (const engine::WorldText* text = grown.labelText.get()) {
        Points* other = touching(screenArea(camera, *text, text->text, placementOf(grown)), &grown);
        if (!other) return;
        grown.add(other->getValue());
        other->hide();
    }
}

void PointsPool::hidePoints(Points& points) {
    availablePoints.emplace_back(&points);
    auto it = std::find_if(busyPoints.begin(), busyPoints.end(), [&](auto& r) { return r.get() == &points; });
    if (it != busyPoints.end()) busyPoints.erase(it);
}

}  // namespace popshot
