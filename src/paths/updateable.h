// Base of everything the game controller ticks once per frame, after all
// other per-frame calls. An Updateable never ticks itself.
#pragma once
#include "engine/core/component.h"

namespace popshot {

class Updateable : public engine::Behaviour {
public:
    virtual void doUpdate() = 0;
};

}  // namespace popshot
