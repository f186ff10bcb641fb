/*
 * Makes its object scenery on waking and ends a fired ball's shot on it.
 */
#include "src/targets/wall.h"
#include "engine/core/game_object.h"
#include "src/targets/ball.h"
#include "src/targets/collision_roles.h"

namespace popshot {

void Wall::awake() { setCollisionRole(gameObject(), CollisionRole::Scenery); }

HitAnswer Wall::answerHit(Ball& ball, Ball*, engine::Collider& other) {
    // Placed first, because Stopped ends the shot where the ball is.
    ball.placeOn(other);
    return HitAnswer::Stopped;
}

}  // namespace popshot
