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
    virtual int getEnemiesCount() const = 0;
    virtual int getEnemiesKilled() const = 0;
};

// Count rules shared by both kinds of stage: an entry whose object is gone
// counts as killed.
int countKilled(const std::vector<engine::Ref<Enemy>>& enemies);

}  // namespace popshot
