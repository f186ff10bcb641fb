#include "platform/backend/gl_context.h"

namespace engine {

// A desktop context is never taken away.
void listenForGlContextLoss(std::function<void()>, std::function<void()>) {}

void stopListeningForGlContextLoss() {}

}  // namespace engine
