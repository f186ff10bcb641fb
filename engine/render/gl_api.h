// OpenGL 3.3 core entry points, linked directly: Mesa's libGL exports them,
// so no loader is needed.
#pragma once
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
