// What MeshDemolition and FragmentExplosion share: the fragment settings
// and the rule that an object breaks once. Once any breakable component of
// an object has broken it, further requests on that object do nothing.
#pragma once
#include "engine/core/component.h"
#include "services/demolition/shatter.h"

namespace services {

class Breakable : public engine::Component {
public:
    int fragmentCount = 8;
    float fragmentLifetime = 3;
    float pushSpeed;
    template <class V>
    void fields(V& v) {
        v("fragmentCount", fragmentCount);
        v("fragmentLifetime", fragmentLifetime);
        v("pushSpeed", pushSpeed);
    }

    bool broken() const { return broken_; }

protected:
    explicit Breakable(float defaultPushSpeed) : pushSpeed(defaultPushSpeed) {}
    void breakApart();

private:
    bool broken_ = false;
};

}  // namespace services
