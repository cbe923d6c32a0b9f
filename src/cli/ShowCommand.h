#pragma once

#include <string>

#include "cli/Command.h"
#include "cli/OutputContext.h"
#include "cli/ProjectSession.h"

namespace vzdia::cli {

// `vzdia show FILE [--si] [--lang L]`: the zones grid of every area as a text table, with the
// texts of the chosen language and the chosen units (the tool's --si / --imperial / --lang).
class ShowCommand : public Command {
 public:
  explicit ShowCommand(TOutputContext& output)
      : Command("show", "Print the zones grid of every area of a project file"), output_(output) {}
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  TOutputContext& output_;
  TProjectSession session_;
  std::string inputPath_;
};

}  // namespace vzdia::cli
