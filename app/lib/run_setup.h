// What both drivers need before the game starts: the data directory and the
// runtime settings made from the command line.
#pragma once
#include "app/lib/options.h"
#include "app/lib/runtime.h"

namespace popshot::app {

RuntimeSettings settingsFrom(const Options& options, bool headless);

}  // namespace popshot::app
