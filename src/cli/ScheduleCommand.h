#pragma once

#include <string>

#include "cli/ProjectFileCommand.h"

namespace vzdia::cli {

// `vzdia schedule FILE [-o OUT.csv|OUT.xlsx|OUT.pdf]`: the deck schedule of a project file,
// one row per zone, in the units and language of the tool's --si / --imperial / --lang. As a
// table on stdout without -o; else written by the extension of OUT through a temporary file,
// so that a file that cannot be written leaves nothing behind (status 1). Another extension is
// a usage error.
class TScheduleCommand : public TProjectFileCommand {
 public:
  explicit TScheduleCommand(TOutputContext& output)
      : TProjectFileCommand("schedule",
                            "Print the deck schedule of a project file, or write it as CSV, "
                            "XLSX or PDF",
                            output) {}

 protected:
  void RegisterProjectOptions(CLI::App& subcommand) override;
  int CheckArguments(std::ostream& err) override;
  int ExecuteWithProject(TProjectSession& session, std::ostream& out, std::ostream& err) override;

 private:
  std::string paper_;
};

}  // namespace vzdia::cli
