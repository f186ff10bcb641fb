// Recycles the floating points labels, last returned first out; a new label
// is made only when every existing one is on display. Labels never cover one
// another on screen: a pop whose label would touch one on display adds its
// points to that label instead ("+1" growing to "+2", "+3" along a chain of
// pops), and a label grown into a neighbour takes the neighbour's points in
// too.
#pragma once
#include <vector>
#include "engine/math/ray.h"
#include "src/hud/points.h"

namespace popshot {

class PointsPool : public engine::Behaviour {
    ENGINE_COMPONENT(PointsPool)
public:
    static inline engine::Ref<PointsPool> instance;
    engine::Ref<Points> pointsPrefab;
    template <class V>
    void fields(V& v) {
        v("pointsPrefab", pointsPrefab);
    }
    void awake() override;
    void onDestroy() override;
    void showPoints(engine::Vec3 startPosition, int value, engine::Vec3 pointsEulerAngles);
    void hidePoints(Points& points);
    size_t availableCount() const { return availablePoints.size(); }
    size_t busyCount() const { return busyPoints.size(); }

private:
    // The label on display whose place on screen `area` touches, other than
    // `except`; null when none does or nothing films the scene.
    Points* touching(const engine::Rect& area, const Points* except) const;
    // Takes into `grown` the points of every label it now touches.
    void absorbNeighbours(Points& grown);

    std::vector<engine::Ref<Points>> availablePoints;
    std::vector<engine::Ref<Points>> busyPoints;
};

}  // namespace popshot
