#pragma once

#include <optional>
#include <string>

#include "cli/ProjectFileCommand.h"

namespace vzdia::cli {

// `vzdia optimize FILE [--area A] [-o OUT] [--json] [--jobs N]`: optimizes every zone of every area
// (or of one area) and prints per zone the chosen configuration, design shear and uplift, cost
// index and cost, in the units and language of the tool's --si / --imperial / --lang (JSON: US
// units). A progress bar goes to stderr when it is a terminal; Ctrl-C stops the run between
// two configurations, and the zones finished before keep their new solutions.
class TOptimizeCommand : public TProjectFileCommand {
 public:
  explicit TOptimizeCommand(TOutputContext& output)
      : TProjectFileCommand("optimize",
                            "Optimize the zones of a project file and print the results", output) {}

 protected:
  void RegisterProjectOptions(CLI::App& subcommand) override;
  int ExecuteWithProject(TProjectSession& session, std::ostream& out, std::ostream& err) override;

 private:
  std::string area_;
  bool json_ = false;
  int jobs_ = 0;
};

}  // namespace vzdia::cli
