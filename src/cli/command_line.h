// The command line: without a subcommand the console program (with --seed,
// --engine, --help, --version), else one of the subcommands template,
// convert and run.
#pragma once

#include <iostream>

namespace varokin {

int RunCommandLine(int argc, const char* const* argv, std::istream& in = std::cin, std::ostream& out = std::cout,
                   std::ostream& err = std::cerr);

}  // namespace varokin
