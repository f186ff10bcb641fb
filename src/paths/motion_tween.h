// Glides an object back and forth between its start position and a fixed
// offset from it, easing in and out at both ends. Ticked by the controller.
#pragma once
#include "engine/math/vec.h"
#include "src/paths/updateable.h"

namespace popshot {

class MotionTween : public Updateable {
    ENGINE_COMPONENT(MotionTween)
public:
    engine::Vec3 moveOffset;
    float duration = 1;
    template <class V>
    void fields(V& v) {
        v("moveOffset", moveOffset);
        v("duration", duration);
    }
    void onStart() override;
    void doUpdate() override;

private:
    engine::Vec3 startPosition;
    bool isPing = true;
    float startTime = 0;
};

}  // namespace popshot
