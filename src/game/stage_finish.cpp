/*
 * Raises the finish stage into place and decides when it is over. awake records the resting
 * position and a target 30 units above it, and start tweens between the two. Reports then go to
 * maybeEnd, which passes the end to the Level above.
 */
#include "src/game/stage_finish.h"
#include <memory>
#include "engine/core/game_object.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/targets/bonus.h"
#include "src/targets/enemy.h"
#include "src/timing/tweener.h"

namespace popshot {

void StageFinish::awake() {
    collectEnemies();
    bonuses.clear();
    for (Bonus* b : gameObject().getComponentsInChildren<Bonus>()) bonuses.emplace_back(b);
    tweener = &gameObject().addComponent<orrery::Tweener>();
    startPosition = transform().position();
    middlePosition = startPosition + engine::Vec3{0, 30, 0};
}

void StageFinish::start() {
    using Job = orrery::Tweener::TweenJob;
    auto job = std::make_shared<Job>(
        &transform(), startPosition, middlePosition, std::nullopt, std::nullopt, nullptr, [] {}, 1.0f,
        Job::Interpolator::DECELERATE, false, false, true, false, true);
    tweener->addTweenJob(job);
    tweener->play();
}

void StageFinish::maybeEnd(bool forceEnd) {
    if (isEnd) return;
    bool foundBonus = false;
    for (auto& ref : bonuses) {
        Bonus* bonus = ref.get();
        if (bonus && !bonus->getIsDestroyed()) {
            foundBonus = true;
            tweener->reset();
        }
    }
    bool foundPlayerBall = false;
    if (Game::instance)
        if (Level* level = Game::instance->getCurrentLevel())
            if (Player* player = level->player.get())
                foundPlayerBall = !player->gameObject().getComponentsInChildren<Ball>().empty();
    // Play goes on only while both a bonus figure and a player ball remain; forceEnd overrides
    // this.
    if (!forceEnd && foundBonus && foundPlayerBall) return;
    if (Level* level = getComponentInParent<Level>()) {
        // Set before the level is told, so that a later report returns at the top and cannot queue
        // a second win.
        isEnd = true;
        level->onStageFinishEnd();
    }
}

}  // namespace popshot
