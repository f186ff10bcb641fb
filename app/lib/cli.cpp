#include "app/lib/cli.h"
#include <cstdio>

namespace popshot::app {

int run(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::fprintf(stderr, "popshot: the game is not assembled yet\n");
    return 1;
}

}  // namespace popshot::app
