// Marks an object (and everything under it) as a wall: a fired ball that
// touches it pops.
#pragma once
#include "engine/core/component.h"

namespace popshot {

class Wall : public engine::Component {
    POPSHOT_COMPONENT(Wall)
};

}  // namespace popshot
