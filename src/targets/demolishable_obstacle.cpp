/*
 * Breaks the obstacle's mesh when an enemy, the player or another obstacle enters its trigger,
 * while a fired ball is merely stopped at its surface.
 */
#include "src/targets/demolishable_obstacle.h"
#include "engine/core/game_object.h"
#include "src/player/player.h"
#include "src/targets/ball.h"
#include "src/targets/enemy.h"

namespace popshot {

void DemolishableObstacle::awake() { meshDemolition = getComponent<services::MeshDemolition>(); }

void DemolishableObstacle::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    // The parents are searched too, because the collider may sit on a child of the character.
    if (o.getComponentInParent<Enemy>() || o.getComponentInParent<Player>() ||
        o.getComponentInParent<DemolishableObstacle>())
        if (auto* d = meshDemolition.get()) d->demolish();
}

HitAnswer DemolishableObstacle::answerHit(Ball& ball, Ball*, engine::Collider& other) {
    ball.placeOn(other);
    return HitAnswer::Stopped;
}

}  // namespace popshot
