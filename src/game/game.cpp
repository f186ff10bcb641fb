/*
 * Puts a level into play and drives it frame by frame. awake prepares the camera helpers, the
 * timer and the camera's start pose, onStart reads the saved level counter, and startLevel swaps
 * the old level copy for a fresh one and rebuilds the list of characters to tick. From then on
 * lateUpdate ticks that list, and pointer input goes to the player of the current level.
 * isGameOver gates both: while it is true, ticks, touches, drags and clicks are dropped.
 */
#include "src/game/game.h"
#include <cstdint>
#include <memory>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/int_store.h"
#include "services/analytics/analytics_service.h"
#include "src/effects/camera_shake.h"
#include "src/game/board_contents.h"
#include "src/game/level.h"
#include "src/hud/play_panel.h"
#include "src/hud/points_pool.h"
#include "src/hud/waves_progress_bar.h"
#include "src/paths/updateable.h"
#include "src/player/player.h"
#include "src/services/services.h"
#include "src/targets/collision_roles.h"
#include "src/timing/timer.h"

namespace popshot {

Game::Game()
    : levelCompletedTexts{"Beautifull!",         "That was easy!", "Awesome!",
                          "Couldn't be better!", "Yes, yes, yes!", "You rock!",
                          "Outstanding!",        "Unbelievable!",  "This is how it shoud be done!",
                          "Like a pro!"},
      levelFailedTexts{"Try again!", "You can do it!", "Just a little bit more!", "Stay focused!"} {}

void Game::awake() {
    instance = this;
    if (auto* world = engine::PhysicsWorld::current()) applyCollisionRoles(*world);
    cameraHelper = &scene().createGameObject("CameraHelper").transform();
    cameraHelper2 = &scene().createGameObject("CameraHelper2").transform();
    timer = &gameObject().addComponent<orrery::Timer>();
    if (auto* rig = cameraWrapper.get()) {
        // followPlayer moves the rig as the player walks, so startLevel needs this pose to put it
        // back.
        cameraWrapperStartPosition = rig->position();
        cameraWrapperStartEulerAngles = rig->eulerAngles();
    }
    currentShootingMechanic = TOUCH;
}

void Game::onDestroy() {
    // Another Game may have taken over the slot since; only the one still registered clears it.
    if (instance == this) instance = nullptr;
}

void Game::onStart() {
    engine::IntStore* store = GameServices::current().store;
    playSound(musicSound);
    fakeLevelIndex = store ? store->get(LEVEL_KEY, 0) : 0;
    if (fakeLevelIndex < 0) {
        // Only a hand-edited or foreign file holds one; the counter never goes below 0.
        engine::Log::warning("Saved " + std::string(LEVEL_KEY) + " " + std::to_string(fakeLevelIndex) + " in " +
                             store->file().string() + " is negative; playing from the first level");
        fakeLevelIndex = 0;
    }
    startLevel();
}

std::string Game::levelNumberText(int ahead) const {
    // Widened before adding: at counter 2147483647 the next level reads 2147483649, where int
    // would overflow.
    return std::to_string(static_cast<int64_t>(fakeLevelIndex) + 1 + ahead);
}

namespace {
services::Properties analyticsProperties(int mechanic) { return {{"shooting_mechanic", mechanic}}; }
}  // namespace

void Game::startLevel() {
    // Reports the raw counter, not the wrapped index: with 3 levels, counter 7 is sent as "7"
    // while template 1 plays.
    if (auto* analytics = GameServices::current().analytics)
        analytics->gameStarted(std::to_string(fakeLevelIndex), analyticsProperties(currentShootingMechanic));
    if (auto* g = glass.get()) g->gameObject().setActive(false);
    pointsAtLevelStart = pointsShown();
    warnedEnemies.clear();
    if (levels.empty()) return;
    // Levels repeat once the counter passes the last one: with 3 levels, counter 7 gives 7 % 3 =
    // 1. The counter must not be negative here, since the remainder would be too and could not
    // index the list.
    currentLevelIndex = fakeLevelIndex % static_cast<int>(levels.size());
    if (auto* rig = cameraWrapper.get()) {
        rig->setPosition(cameraWrapperStartPosition);
        rig->setEulerAngles(cameraWrapperStartEulerAngles);
    }
    // Taken before `level` is pointed at the new copy, because the board walk below still has to
    // know which copy is leaving.
    engine::Ref<engine::GameObject> oldCopy = level ? &level->gameObject() : nullptr;
    if (auto* old = oldCopy.get()) old->destroy();
    Level* tmpl = levels[static_cast<size_t>(currentLevelIndex)].get();
    if (!tmpl) return;
    engine::GameObject& copy = scene().instantiate(tmpl->gameObject());
    if (auto* b = board.get()) copy.transform().setParent(b, true);
    level = copy.getComponent<Level>();
    // One walk of the board serves the colouring and the tick list.
    std::optional<BoardContents> contents;
    colourLevel(contents, oldCopy.get());
    if (auto* bar = wavesProgressBar.get()) bar->reset();
    // Starts from an empty list, so nothing from the previous level is ticked.
    updateableList.emplace();
    if (auto* b = board.get()) {
        // The old copy stays under the board until the frame ends; its
        // characters must not act in the new level (an enemy still standing
        // at the player would lose it at once).
        for (Updateable* u : currentBoardContents(contents, b->gameObject(), oldCopy.get()).updateables)
            updateableList->emplace_back(u);
    }
    Player* player = currentPlayer();
    // Measured with the rig back at its start pose and the new player in place; measured earlier,
    // it would carry over where the last level left the camera. followPlayer applies x, y and z
    // along the player's right, up and forward.
    if (auto* rig = cameraWrapper.get(); rig && player)
        cameraStartOffset = rig->position() - player->transform().position();
    // Opens ticking and input only now that the list and the camera offset are ready.
    isGameOver = false;
    if (auto* b = pauseButton.get()) b->setActive(true);
    if (showPlayPanel) {
        if (PlayPanel::instance) PlayPanel::instance->show();
    } else if (player) {
        player->playPrepare();
    }
}

// Removes the first match and ignores a character that is not listed. It may run from inside a
// doUpdate, since tickUpdateables re-reads the list at each step.
void Game::removeUpdateable(Updateable& updateable) {
    if (!updateableList) return;
    auto& list = *updateableList;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &updateable) {
            list.erase(it);
            return;
        }
    }
}

void Game::lateUpdate() {
    // The camera comes last so that it follows where the player stands after this frame's updates.
    tickUpdateables();
    warnOfNearEnemies();
    followPlayer();
}

void Game::tickUpdateables() {
    // Checked once per frame: if an update ends the game, the remaining characters still get their
    // tick in this frame.
    if (isGameOver || !updateableList) return;
    // By index from the last entry, re-reading the list at each step: an
    // update may change it.
    for (int i = static_cast<int>(updateableList->size()) - 1; i >= 0; --i) {
        // An update may have shortened the list past this index. If the one at 4 of 5 removes
        // three entries, size is 2, so 3 and 2 are skipped and ticking resumes at 1.
        if (i >= static_cast<int>(updateableList->size())) continue;
        if (Updateable* u = (*updateableList)[static_cast<size_t>(i)].get()) u->doUpdate();
    }
}

void Game::followPlayer() {
    Player* player = currentPlayer();
    engine::Transform* helper = cameraHelper.get();
    engine::Transform* rig = cameraWrapper.get();
    if (!player || !helper || !rig) return;
    // The helper takes the player's pose to lend its axes: an offset of (0, 3, -6) stays 3 above
    // and 6 behind the player whichever way it turns.
    helper->setPosition(player->transform().position());
    helper->setEulerAngles(player->transform().eulerAngles());
    rig->setPosition(helper->position() + helper->right() * cameraStartOffset.x + helper->up() * cameraStartOffset.y +
                     helper->forward() * cameraStartOffset.z);
    // The rig keeps the pitch the scene gives it and turns with the player.
    rig->setEulerAngles({cameraWrapperStartEulerAngles.x, helper->eulerAngles().y, 0});
}

Player* Game::currentPlayer() const {
    Level* l = level.get();
    return l ? l->player.get() : nullptr;
}

void Game::onTouch(const engine::PointerEventData& e) {
    Player* p = currentPlayer();
    if (isGameOver || !p || p->isShooting) return;
    p->onTouch(e);
}

void Game::onDrag(const engine::PointerEventData& e) {
    Player* p = currentPlayer();
    if (isGameOver || !p || p->isShooting) return;
    p->onDrag(e);
}

void Game::onClick(const engine::PointerEventData& e) {
    Player* p = currentPlayer();
    if (isGameOver || !p || p->isShooting) return;
    p->onClick(e);
}

void Game::onCancel(const engine::PointerEventData& e) {
    if (Player* p = currentPlayer()) p->onCancel(e);
}

Game::SHOOTING_MECHANIC Game::toShootingMechanic(int stored) {
    // Both ends are checked before the cast, so -1 or 5 becomes DRAG instead of a value the enum
    // does not name.
    if (stored >= DRAG_INVERTED && stored <= TOUCH) return static_cast<SHOOTING_MECHANIC>(stored);
    return DRAG;
}

Level* Game::getCurrentLevel() const { return level.get(); }

// Brings an angle into the range above -180 up to 180: 270 becomes -90, -180 becomes 180, and 180
// stays. It shifts by one turn at most, so 600 gives 240; inputs must lie above -540 and up to
// 540.
float Game::FixAngle(float angle) {
    if (angle >= 0 && angle > 180) return angle - 360;
    if (angle < 0 && angle <= -180) return angle + 360;
    return angle;
}

// Needs awake to have run, as that creates the timer.
void Game::addTimerJob(float duration, std::function<void()> onEnd) {
    timer->addJob(std::make_shared<orrery::Timer::TimerJob>(std::move(onEnd), duration, false));
    timer->play();
}

}  // namespace popshot
