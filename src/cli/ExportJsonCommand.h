#pragma once

#include <string>

#include "cli/Command.h"
#include "cli/ProjectSession.h"

namespace vzdia::cli {

// `vzdia export-json FILE [--si] [-o OUT]`: the JSON description of a project file.
class ExportJsonCommand : public Command {
 public:
  ExportJsonCommand() : Command("export-json", "Write the JSON description of a project file") {}
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  TProjectSession session_;
  std::string inputPath_;
  std::string outputPath_;
  bool si_ = false;
};

}  // namespace vzdia::cli
