// A waypoint of a route, with the flags that tell the player what to do on
// arrival.
#pragma once
#include "engine/core/component.h"

namespace popshot {

class PathElement : public engine::Component {
    ENGINE_COMPONENT(PathElement)
public:
    bool isStart = false;
    bool isShooting = false;
    bool isMiddle = false;
    bool isEnd = false;
    template <class V>
    void fields(V& v) {
        v("isStart", isStart);
        v("isShooting", isShooting);
        v("isMiddle", isMiddle);
        v("isEnd", isEnd);
    }
};

}  // namespace popshot
