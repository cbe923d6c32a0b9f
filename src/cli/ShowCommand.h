#pragma once

#include <string>

#include "cli/Command.h"
#include "cli/ProjectSession.h"

namespace vzdia::cli {

// `vzdia show FILE [--si] [--lang L]`: the zones grid of every area as a text table, with the
// texts of the chosen language and the chosen units.
class ShowCommand : public Command {
 public:
  ShowCommand() : Command("show", "Print the zones grid of every area of a project file") {}
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  TProjectSession session_;
  std::string inputPath_;
  std::string language_;
  bool si_ = false;
};

}  // namespace vzdia::cli
