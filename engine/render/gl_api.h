// The OpenGL entry points, linked directly: OpenGL 3.3 core on the desktop
// (Mesa's libGL exports them, so no loader is needed), OpenGL ES 3.0 in the
// browser, where WebGL 2 provides them.
#pragma once
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
