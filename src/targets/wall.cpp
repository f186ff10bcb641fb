/*
 * Gives the wall's object the scenery collision role when it awakes.
 */
#include "src/targets/wall.h"
#include "engine/core/game_object.h"
#include "src/targets/collision_roles.h"

namespace popshot {

void Wall::awake() { setCollisionRole(gameObject(), CollisionRole::Scenery); }

}  // namespace popshot
