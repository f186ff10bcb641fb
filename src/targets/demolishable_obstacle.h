// A breakable obstacle on a route: a character (or another obstacle) that
// runs into it breaks it; fired balls only pop on it.
#pragma once
#include "engine/physics/collider.h"
#include "platform/demolition/mesh_demolition.h"

namespace popshot {

class DemolishableObstacle : public engine::Behaviour, public engine::TriggerListener {
    ENGINE_COMPONENT(DemolishableObstacle)
public:
    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<platform::MeshDemolition> meshDemolition;
};

}  // namespace popshot
