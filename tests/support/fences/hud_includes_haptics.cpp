// Built by the test FoldersOfTheGameSeeOnlyTheModulesTheyList with the HUD's
// include path. The settings header, which the HUD lists, is found:
#include "src/settings/settings.h"

// the haptics header, which it does not list, must not be.
#include "engine/haptics/haptics.h"
