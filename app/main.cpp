/*
 * Hands the command line to run() and exits with its result.
 */
#include "app/lib/cli.h"

int main(int argc, char** argv) { return popshot::app::run(argc, argv); }
