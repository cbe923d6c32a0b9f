#pragma once

#include <functional>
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
// The commands named in kProjectCommandNames (CommandNames.h) and the engine's optimize-zone,
// in the order of CreateCommands: neither painting nor the network.
std::vector<std::unique_ptr<TCommand>> CreateProjectCommands(TOutputContext& output);

using TCommandFactory = std::function<std::vector<std::unique_ptr<TCommand>>(TOutputContext&)>;
// Parses args (without the program name) against the commands made by create, runs the
// chosen one on the given streams and returns the exit status.
int RunCommands(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err, const TCommandFactory& create);

// The whole tool (vzdia-commands): every command.
int RunVzdia(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err);
// The project commands only (vzdia-project-commands).
int RunProjectCommands(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err);

}  // namespace vzdia::cli
