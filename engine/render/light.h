// The scene's sun: light along the object's forward axis, plus the ambient
// light that reaches every surface. The renderer uses the most recently
// enabled one; without any it lights from above, behind the camera's left.
#pragma once
#include <cstdint>
#include "engine/core/component.h"
#include "engine/core/enabled_components.h"
#include "engine/math/color.h"

namespace engine {

class DirectionalLight : public Component, public EnabledListed<DirectionalLight> {
    ENGINE_COMPONENT(DirectionalLight)
public:
    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 1;
    Color ambient{0.42f, 0.45f, 0.52f, 1};
    template <class V>
    void fields(V& v) {
        v("color", color);
        v("intensity", intensity);
        v("ambient", ambient);
    }

    static DirectionalLight* main(const Scene& scene);
    void onEnable() override;
    void onDisable() override;

private:
    uint64_t enabledOrder_ = 0;
};

}  // namespace engine
