/*
 * Leads the player through the waves of a level and on to the finish stage. A starting wave sets
 * its enemies walking; when Stage::maybeEnd finds them all destroyed, onStageEnd moves stageIndex
 * on after a pause and sends the player's path follower to its next target. Once stageIndex has
 * passed the last wave, the finish stage is the current one, and its end reports the win to Game.
 */
#include "src/game/level.h"
#include <memory>
#include "engine/core/game_object.h"
#include "src/game/game.h"
#include "src/game/stage.h"
#include "src/game/stage_finish.h"
#include "src/paths/path_follower.h"
#include "src/player/player.h"
#include "src/targets/enemy.h"
#include "src/timing/timer.h"
#include "src/trace/trace.h"

namespace popshot {

void Level::awake() {
    stages.clear();
    for (Stage* s : gameObject().getComponentsInChildren<Stage>()) stages.emplace_back(s);
    timer = &gameObject().addComponent<orrery::Timer>();
    viewfinderHelpers.clear();
    if (auto* wrapper = viewfinderHelpersWrapper.get())
        for (engine::Transform* child : wrapper->children()) viewfinderHelpers.emplace_back(child);
}

StageBase* Level::getCurrentStage() const {
    if (stageIndex >= 0 && stageIndex < static_cast<int>(stages.size()))
        return stages[static_cast<size_t>(stageIndex)].get();
    return stageFinish.get();
}

void Level::onStageStart() {
    if (stageIndex < 0 || stageIndex >= static_cast<int>(stages.size())) return;
    Stage* stage = stages[static_cast<size_t>(stageIndex)].get();
    if (!stage) return;
    stage->start();
    if (Game::instance) Game::instance->playSound(Game::instance->waveSound);
    // Rebuilt from the hierarchy at the start of the wave; Game::warnOfNearEnemies goes through
    // this list.
    stage->stageEnemies.clear();
    for (Enemy* e : stage->gameObject().getComponentsInChildren<Enemy>()) stage->stageEnemies.emplace_back(e);
    trace::emit("wave_started", {{"index", stageIndex}});
}

void Level::onStageEnd() {
    trace::emit("wave_ended", {{"index", stageIndex}});
    if (Player* p = player.get()) p->stightenTheGun();
    engine::Ref<Level> self = this;
    timer->addJob(std::make_shared<orrery::Timer::TimerJob>(
        [self] {
            // The level may be gone after the two seconds, so it is looked up again. Until then
            // stageIndex still names the wave that ended.
            Level* l = self.get();
            if (!l) return;
            l->stageIndex += 1;
            l->continuePlayerFollower();
        },
        2.0f, false));
    timer->play();
}

void Level::onStageFinishEnd() {
    if (Player* p = player.get()) p->stightenTheGun();
    // A level with a finish stage is won when the finish ends, once the gun
    // is back at rest.
    timer->addJob(std::make_shared<orrery::Timer::TimerJob>(
        [] {
            // maybeGameOver ignores the win if the outcome was decided during the half second.
            if (Game::instance) Game::instance->maybeGameOver(true);
        },
        0.5f, false));
    timer->play();
}

void Level::continuePlayerFollower() {
    if (Player* p = player.get())
        if (PathFollower* f = p->pathFollower.get()) f->maybeGoToNextTarget();
}

}  // namespace popshot
