// The finish stage at the end of a route: it rises into place with its bonus
// figures and enemies, and ends when no bonus figure is left, the magazine
// runs empty, or one of its enemies dies.
#pragma once
#include "src/game/stage_base.h"

namespace orrery {
class Tweener;
}

namespace popshot {

class Bonus;

class StageFinish : public StageBase {
    ENGINE_COMPONENT(StageFinish)
public:
    template <class V>
    void fields(V& v) {
        StageBase::fields(v);
    }
    void awake() override;
    void start();
    void maybeEnd(bool forceEnd);
    bool getIsEnd() const { return isEnd; }
    const std::vector<engine::Ref<Bonus>>& getBonuses() const { return bonuses; }

private:
    std::vector<engine::Ref<Bonus>> bonuses;
    engine::Ref<orrery::Tweener> tweener;
    engine::Vec3 startPosition;
    engine::Vec3 middlePosition;
    bool isEnd = false;
};

}  // namespace popshot
