// A stage of a level: a wave of enemies or the finish stage.
#pragma once
#include <vector>
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace popshot {

class Enemy;

class StageBase : public engine::Behaviour {
public:
    engine::Vec3 pointsEulerAngles;
    std::vector<engine::Ref<Enemy>> stageEnemies;
    template <class V>
    void fields(V& v) {
        v("pointsEulerAngles", pointsEulerAngles);
        v("stageEnemies", stageEnemies);
    }
    // The progress counts: every entry of `enemies`, destroyed ones
    // included; killed are the entries whose enemy is destroyed or gone.
    int getEnemiesCount() const { return static_cast<int>(enemies.size()); }
    int getEnemiesKilled() const;

protected:
    // The enemies under the stage, in hierarchy order.
    void collectEnemies();
    std::vector<engine::Ref<Enemy>> enemies;
};

}  // namespace popshot
