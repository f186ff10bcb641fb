// What the platform's OpenGL is: the kind of context a window asks for and
// the header and shader dialect the renderer uses follow
// platformDrawsWithGles() (ENGINE_DRAWS_WITH_GLES, said by the platform's
// CMakeLists.txt), and the platform tells of a context it takes away.
#pragma once
#include <functional>

namespace engine {

// OpenGL ES 3.0 (what WebGL 2 is) where true, else OpenGL 3.3 core.
constexpr bool platformDrawsWithGles() { return ENGINE_DRAWS_WITH_GLES != 0; }

// The browser may take the page's WebGL context away and give it back
// later, with every GPU object gone; `lost` and `restored` are called when
// it does. A desktop context is never lost, so they are never called there.
// One listener at a time; stop before the window goes.
void listenForGlContextLoss(const std::function<void()>& lost, const std::function<void()>& restored);
void stopListeningForGlContextLoss();

}  // namespace engine
