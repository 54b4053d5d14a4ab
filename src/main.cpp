// varokin: builds a virtual metacommunity, lets it evolve under neutral
// dynamics, samples it and writes the statistics to result files.
#include "cli/command_line.h"

int main(int argc, char** argv) { return varokin::RunCommandLine(argc, argv); }
