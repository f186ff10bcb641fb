#include "platform/backend/gl_context.h"

namespace engine {

// A desktop context is never taken away.
void listenForGlContextLoss(const std::function<void()>&, const std::function<void()>&) {}

void stopListeningForGlContextLoss() {}

}  // namespace engine
