#include "engine/ui/elements.h"
#include "engine/core/game_object.h"

namespace engine {

void Image::setNativeSize() {
    if (!sprite) return;
    if (auto* rt = getComponent<RectTransform>()) rt->sizeDelta = {sprite->rect.width, sprite->rect.height};
}

}  // namespace engine
