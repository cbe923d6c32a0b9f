#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "cli/Command.h"

namespace vzdia::cli {

class TOutputContext;

// Every command of the tool, in the order `vzdia --help` lists them. The commands with readable
// output take their units and texts from output.
std::vector<std::unique_ptr<TCommand>> CreateCommands(TOutputContext& output);

// The whole tool: parses args (without the program name), runs the chosen command on the
// given streams and returns the exit status.
int RunVzdia(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err);

}  // namespace vzdia::cli
