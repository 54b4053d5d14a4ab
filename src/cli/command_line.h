// The command line: without a subcommand the console program (with --seed,
// --engine, --help, --version), else one of the subcommands template,
// convert, run, tasks, merge and report. It parses the options and hands
// them to the one function of the command, in the room that owns it.
#pragma once

#include <iostream>

namespace varokin {

int RunCommandLine(int argc, const char* const* argv, std::istream& in = std::cin, std::ostream& out = std::cout,
                   std::ostream& err = std::cerr);

}  // namespace varokin
