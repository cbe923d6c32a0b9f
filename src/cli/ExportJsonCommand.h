#pragma once

#include <string>

#include "cli/Command.h"
#include "cli/OutputContext.h"
#include "cli/ProjectSession.h"

namespace vzdia::cli {

// `vzdia export-json FILE [-o OUT]`: the JSON description of a project file, its values in the
// units of the tool's --si / --imperial (the description names them).
class ExportJsonCommand : public Command {
 public:
  explicit ExportJsonCommand(TOutputContext& output)
      : Command("export-json", "Write the JSON description of a project file"), output_(output) {}
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  TOutputContext& output_;
  TProjectSession session_;
  std::string inputPath_;
  std::string outputPath_;
};

}  // namespace vzdia::cli
