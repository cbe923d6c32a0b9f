#pragma once

#include <optional>
#include <string>

#include "cli/ProjectFileCommand.h"

namespace vzdia::cli {

// `vzdia solutions FILE --area A --zone N`: the kept solutions of a zone, cheapest first,
// numbered for `vzdia choose`, in the units and language of the tool's --si / --imperial /
// --lang.
class TSolutionsCommand : public TProjectFileCommand {
 public:
  explicit TSolutionsCommand(TOutputContext& output)
      : TProjectFileCommand("solutions", "List the solutions the optimizer kept for a zone",
                            output) {}

 protected:
  void RegisterProjectOptions(CLI::App& subcommand) override;
  int ExecuteWithProject(TProjectSession& session, std::ostream& out, std::ostream& err) override;

 private:
  std::string area_;
  int zone_ = 0;
};

}  // namespace vzdia::cli
