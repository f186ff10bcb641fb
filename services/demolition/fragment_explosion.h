// Blows an object (a barrel) apart, after an optional fuse, with a harder
// push than a demolition.
#pragma once
#include <optional>
#include "services/demolition/breakable.h"

namespace services {

class FragmentExplosion : public Breakable {
    ENGINE_COMPONENT(FragmentExplosion)
public:
    static constexpr float PUSH_SPEED = 9;
    FragmentExplosion() : Breakable(PUSH_SPEED) {}

    // Breaks the object after `delay` seconds of game time; a delay of 0 or
    // less breaks it at once, inside this call. While a fuse burns, further
    // requests are ignored, as they are once the object is broken.
    void explode(float delay);
    bool fuseBurning() const { return fuseEnds_.has_value(); }

    void update() override;

private:
    std::optional<float> fuseEnds_;
};

}  // namespace services
