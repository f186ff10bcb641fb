// Recycles the floating points labels, last returned first out; a new label
// is made only when every existing one is on display. A label that would
// cover one still on display is shown a line above it, so quick pops read
// as separate "+1"s, never as "+1+1+1".
#pragma once
#include <vector>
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
    // `at`, or above it, clear of the labels on display.
    engine::Vec3 freePlace(engine::Vec3 at, float lineHeight) const;

    std::vector<engine::Ref<Points>> availablePoints;
    std::vector<engine::Ref<Points>> busyPoints;
};

}  // namespace popshot
