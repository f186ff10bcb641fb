// A breakable obstacle on a route: a character (or another obstacle) that
// runs into it breaks it; fired balls only pop on it.
#pragma once
#include "engine/physics/collider.h"
#include "services/demolition/mesh_demolition.h"
#include "src/targets/hit_target.h"

namespace popshot {

class DemolishableObstacle : public engine::Behaviour, public engine::TriggerListener, public HitTarget {
    ENGINE_COMPONENT(DemolishableObstacle)
public:
    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    // A fired ball stops on the obstacle, which stays whole.
    HitAnswer answerHit(Ball& ball, Ball* touched, engine::Collider& other) override;

private:
    engine::Ref<services::MeshDemolition> meshDemolition;
};

}  // namespace popshot
