#include "src/game/stage.h"
#include "engine/core/game_object.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/paths/path_follower.h"
#include "src/targets/enemy.h"

namespace popshot {

void Stage::awake() { collectEnemies(); }

void Stage::start() {
    for (auto& ref : enemies) {
        Enemy* enemy = ref.get();
        if (!enemy) continue;
        enemy->setAnimationTrigger(Enemy::WALKING);
        if (PathFollower* f = enemy->pathFollower.get()) f->start();
    }
}

void Stage::maybeEnd() {
    for (auto& ref : enemies) {
        Enemy* enemy = ref.get();
        if (enemy && !enemy->getIsDestroyed()) return;
    }
    // A wave ends once: a repeated report (an already destroyed enemy that
    // is destroyed again by a barrel) must not advance the level twice.
    if (endReported) return;
    endReported = true;
    if (Level* level = getComponentInParent<Level>()) level->onStageEnd();
}

}  // namespace popshot
