// The OpenGL entry points, linked directly: OpenGL ES 3.0 where the
// platform draws with it (WebGL 2 provides them in the browser), else
// OpenGL 3.3 core (Mesa's libGL exports them, so no loader is needed). The
// platform's CMakeLists.txt says which (platform/backend/gl_context.h).
#pragma once
#if ENGINE_DRAWS_WITH_GLES
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
#include <cstddef>
#include <cstdint>

namespace engine {

// A vertex attribute's or an index range's place in the bound buffer, in the
// pointer form OpenGL takes it.
inline const void* glBufferOffset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

}  // namespace engine
