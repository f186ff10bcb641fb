// The browser game's program is the game alone: checking the content and
// making levels from their plans need the plan generator, which only the
// level editor's program (popshot-editor.js) and the native popshot carry.
#include <string>
#include "app/lib/drivers.h"
#include "app/lib/options.h"

namespace popshot::app {

namespace {
[[noreturn]] void notInTheBrowserGame(const char* mode) {
    throw UsageError(std::string(mode) + " is not part of the browser game; run it with the native popshot");
}
}  // namespace

int runValidate(const Options&) { notInTheBrowserGame("validate"); }

int runGenerate(const Options&) { notInTheBrowserGame("generate"); }

}  // namespace popshot::app
