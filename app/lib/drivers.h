// The two ways to run the game: headless (fixed frame time, scripted input
// or the bot, a trace) and in a window.
#pragma once
#include "app/lib/options.h"

namespace popshot::app {

// Both return the process exit status.
int runHeadless(const Options& options);
int runWindowed(const Options& options);
int runValidate(const Options& options);
int runGenerate(const Options& options);

}  // namespace popshot::app
