// The display, sound and OpenGL libraries keep a few allocations until the
// process ends; those are theirs, not ours, so the leak checker of the
// sanitizer build is told to pass them over. The display stays open for the
// whole run so those libraries stay loaded and their frames can be named.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libmodplug.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n";
}

namespace {

class KeepLibrariesLoaded : public ::testing::Environment {
public:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    }
};

const auto* const KEEP_LOADED = ::testing::AddGlobalTestEnvironment(new KeepLibrariesLoaded);

}  // namespace
