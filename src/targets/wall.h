// Marks an object (and everything under it) as a wall: a fired ball that
// touches it pops. Its colliders are scenery, which the crowd never meets.
#pragma once
#include "engine/core/component.h"

namespace popshot {

class Wall : public engine::Component {
    ENGINE_COMPONENT(Wall)
public:
    void awake() override;
};

}  // namespace popshot
