#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

Scene& Component::scene() const { return gameObject_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    if (enabled && !enableNotified_) {
        enableNotified_ = true;
        onEnable();
    } else if (!enabled && enableNotified_) {
        enableNotified_ = false;
        onDisable();
    }
}

void Component::destroy() { gameObject_->scene().requestDestroy(*this); }

}  // namespace engine
