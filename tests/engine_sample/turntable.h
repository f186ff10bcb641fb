// The sample's own component: turns its object about the vertical axis and
// keeps count of how far it has turned.
#pragma once
#include <limits>
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/physics/rigidbody.h"

namespace engine_sample {

class Turntable : public engine::Behaviour {
    ENGINE_COMPONENT(Turntable)
public:
    float degreesPerSecond = 0;
    // The ball it watches; the lowest height that ball has reached.
    engine::Ref<engine::Rigidbody> ball;
    template <class V>
    void fields(V& v) {
        v("degreesPerSecond", degreesPerSecond);
        v("ball", ball);
    }

    void update() override;

    float turned = 0;
    float lowestBall = std::numeric_limits<float>::infinity();
    int updates = 0;
};

}  // namespace engine_sample
