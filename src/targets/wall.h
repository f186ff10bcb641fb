// Marks an object (and everything under it) as a wall: a fired ball that
// touches it pops. Its colliders are scenery, which the crowd never meets.
#pragma once
#include "engine/core/component.h"
#include "src/targets/hit_target.h"

namespace popshot {

class Wall : public engine::Component, public HitTarget {
    ENGINE_COMPONENT(Wall)
public:
    void awake() override;
    // The fired ball stops on the wall.
    HitAnswer answerHit(Ball& ball, Ball* touched, engine::Collider& other) override;
};

}  // namespace popshot
