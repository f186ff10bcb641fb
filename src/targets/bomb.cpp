/*
 * Turns one hit on a barrel into a burst: the balls inside it become projectiles of their own, and
 * enemies close by are destroyed by force. The balls are gathered at the start and let go in
 * explode(), which moves them out of the barrel before the barrel's object is destroyed.
 * isDestroyed makes later hits go unanswered.
 */
#include "src/targets/bomb.h"
#include "engine/core/game_object.h"
#include "src/game/game.h"
#include "src/game/level.h"
#include "src/game/stage_base.h"
#include "src/targets/ball.h"
#include "src/targets/enemy.h"
#include "src/timing/timer.h"
#include "src/trace/trace.h"

namespace popshot {

void Bomb::onStart() {
    balls.clear();
    for (Ball* b : gameObject().getComponentsInChildren<Ball>(true)) balls.emplace_back(b);
    timer = &gameObject().addComponent<orrery::Timer>();
}

HitAnswer Bomb::answerHit(Ball& ball, Ball*, engine::Collider& other) {
    if (isDestroyed) return HitAnswer::Ignored;
    ball.placeOn(other);
    explode();
    return HitAnswer::Stopped;
}

void Bomb::explode() {
    isDestroyed = true;
    if (auto* t = timer.get()) t->reset();
    if (auto* c = boxCollider.get()) c->setEnabled(false);
    engine::Transform* parent = transform().parent();
    for (auto& ref : balls) {
        Ball* b = ref.get();
        if (!b) continue;
        b->transform().setParent(parent, true);
        // The flag is set before the object is activated, so that the ball already counts as fired
        // when awake() or onEnable() picks its collision role.
        b->isShooting = true;
        b->isExploding = true;
        if (Game::instance) b->setMaterial(Game::instance->getRandomMaterial());
        b->gameObject().setActive(true);
    }
    if (auto* f = fragmentExplosion.get()) f->explode(0);
    int killed = 0;
    Level* level = Game::currentLevel();
    if (StageBase* stage = level ? level->getCurrentStage() : nullptr) {
        engine::Vec3 here = transform().position();
        for (Enemy* e : stage->gameObject().getComponentsInChildren<Enemy>()) {
            // An enemy exactly at deadlyRange is still caught. The forced call destroys it even
            // with whole balls left, and no ball is named since none was popped.
            if (engine::distance(here, e->transform().position()) <= deadlyRange) {
                e->incDestoryedBalls(nullptr, true);
                ++killed;
            }
        }
    }
    trace::emit("barrel_exploded", {{"name", gameObject().name()}, {"enemies", killed}});
    if (Game::instance) Game::instance->barrelExploded(transform().position());
    gameObject().destroy();
}

}  // namespace popshot
