/*
 * Collects the enemies under a stage and counts kills from that same list, so collectEnemies must
 * run before the counts mean anything.
 */
#include "src/game/stage_base.h"
#include "engine/core/game_object.h"
#include "src/targets/enemy.h"

namespace popshot {

void StageBase::collectEnemies() {
    enemies.clear();
    for (Enemy* e : gameObject().getComponentsInChildren<Enemy>()) enemies.emplace_back(e);
}

int StageBase::getEnemiesKilled() const {
    int killed = 0;
    for (const auto& e : enemies) {
        Enemy* enemy = e.get();
        if (!enemy || enemy->getIsDestroyed()) ++killed;
    }
    return killed;
}

}  // namespace popshot
