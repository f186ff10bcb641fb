// Breaks an obstacle apart when something runs into it (the game calls
// demolish()).
#pragma once
#include "services/demolition/breakable.h"

namespace services {

class MeshDemolition : public Breakable {
    ENGINE_COMPONENT(MeshDemolition)
public:
    static constexpr float PUSH_SPEED = 3;
    MeshDemolition() : Breakable(PUSH_SPEED) {}

    // Breaks the object now; an object already broken stays as it is.
    void demolish() { breakApart(); }
};

}  // namespace services
