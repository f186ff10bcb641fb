// Breaks an obstacle apart when something runs into it (the game calls
// demolish()).
#pragma once
#include "services/demolition/breakable.h"

namespace services {

class MeshDemolition : public Breakable {
    ENGINE_COMPONENT(MeshDemolition)
public:
    static constexpr float kPushSpeed = 3;
    MeshDemolition() : Breakable(kPushSpeed) {}

    // Breaks the object now; an object already broken stays as it is.
    void demolish() { breakApart(); }
};

}  // namespace services
