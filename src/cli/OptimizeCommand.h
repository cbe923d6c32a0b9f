#pragma once

#include <string>

#include "cli/Command.h"
#include "cli/OutputContext.h"
#include "cli/ProjectSession.h"

namespace vzdia::cli {

// `vzdia optimize FILE [--area A] [-o OUT] [--json]`: optimizes every zone of every area (or of
// one area) and prints per zone the chosen configuration, design shear and uplift, cost index
// and cost, in the units and language of the tool's --si / --imperial / --lang (JSON: US units). A
// progress bar goes to stderr when it is a terminal; Ctrl-C stops the run between two
// configurations, and the zones finished before keep their new solutions.
class OptimizeCommand : public Command {
 public:
  explicit OptimizeCommand(TOutputContext& output)
      : Command("optimize", "Optimize the zones of a project file and print the results"),
        output_(output) {}
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  TOutputContext& output_;
  TProjectSession session_;
  std::string inputPath_;
  std::string outputPath_;
  std::string area_;
  bool json_ = false;
};

}  // namespace vzdia::cli
