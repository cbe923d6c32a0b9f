#pragma once

#include <optional>
#include <string>

#include "cli/ProjectFileCommand.h"

namespace vzdia::cli {

// `vzdia export-json FILE [-o OUT]`: the JSON description of a project file, its values in the
// units of the tool's --si / --imperial (the description names them).
class TExportJsonCommand : public TProjectFileCommand {
 public:
  explicit TExportJsonCommand(TOutputContext& output)
      : TProjectFileCommand("export-json", "Write the JSON description of a project file", output) {
  }

 protected:
  void RegisterProjectOptions(CLI::App& subcommand) override;
  int ExecuteWithProject(TProjectSession& session, std::ostream& out, std::ostream& err) override;
};

}  // namespace vzdia::cli
