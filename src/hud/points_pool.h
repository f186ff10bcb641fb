// Recycles the floating points labels, last returned first out; a new label
// is made only when every existing one is on display.
#pragma once
#include <vector>
#include "src/hud/points.h"

namespace popshot {

class PointsPool : public engine::Behaviour {
    POPSHOT_COMPONENT(PointsPool)
public:
    static inline PointsPool* instance = nullptr;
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
    std::vector<engine::Ref<Points>> availablePoints;
    std::vector<engine::Ref<Points>> busyPoints;
};

}  // namespace popshot
