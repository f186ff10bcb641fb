// A route: the waypoints on the path object and its active descendants, in
// hierarchy order, collected when the path is created.
#pragma once
#include <vector>
#include "engine/core/component.h"
#include "src/paths/path_element.h"

namespace popshot {

class Path : public engine::Component {
    ENGINE_COMPONENT(Path)
public:
    std::vector<engine::Ref<PathElement>> pathElements;
    template <class V>
    void fields(V& v) {
        v("pathElements", pathElements);
    }

    void awake() override;
    // The waypoint at `index`; none at the end of the route or out of range.
    PathElement* getNextPathElement(int index) const;
    bool isLast(int index) const;
    int count() const { return static_cast<int>(pathElements.size()); }
};

}  // namespace popshot
