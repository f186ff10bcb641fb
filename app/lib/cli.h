// The popshot command line: parses flags and starts the chosen driver.
#pragma once

namespace popshot::app {

int run(int argc, char** argv);

}  // namespace popshot::app
